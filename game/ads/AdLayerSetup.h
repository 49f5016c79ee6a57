#pragma once

// Hands the first-run consent of the saved data (personalised ads allowed) to the ad layer.
// Called once at start-up, before the first scene is built, so the first run's default reaches
// the layer and not just the count of defaults sent.
void ConnectAdLayer();
