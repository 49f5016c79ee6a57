/*
 * Defines four of the job-adding functions with empty bodies: a call appends nothing and leaves
 * the caller's list as it was.
 */
#include "game/art/Families.h"
#include "game/art/GemStyle.h"
#include "game/art/ArtJobs.h"
using namespace engine;
namespace { void Blob(Painter& p, int i) { DrawBody(p, {Shape::Circle({64,64}, 20.f + float(i) * 4.f)}, ToneOf(Color{120,120,120,255})); } }
void AddBackgroundJobs(std::vector<PictureJob>&) {}
void AddEffectJobs(std::vector<PictureJob>&) {}
void AddUiJobs(std::vector<PictureJob>&) {}
void AddIconJobs(std::vector<PictureJob>&) {}
