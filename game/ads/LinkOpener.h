#pragma once
#include <string>
#include <vector>

// Opens addresses in the player's browser through the engine's platform (a window hands them
// to the desktop; a headless run only notes them). Only web and file addresses are opened:
// anything else that reaches here from a settings file is refused with a log line.
bool OpenInBrowser(const std::string& url);

// http://, https:// or file:// (any case), with no spaces or control characters, and not
// absurdly long.
bool IsOpenableAddress(const std::string& url);

// Addresses handed to the browser since the last ClearOpenedAddresses, oldest first (the state
// dump's privacy.opened).
const std::vector<std::string>& OpenedAddresses();
void ClearOpenedAddresses();

// The file:// address of an absolute path, with every byte that may not stand in an address
// percent-encoded.
std::string FileUrl(const std::string& absolutePath);
