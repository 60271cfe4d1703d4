#pragma once
// Opens a document in the desktop's own viewer, as the shell's "open" does.

#include <functional>
#include <string>

namespace velmora {

// Starts opening the file and returns at once. When the file is missing, or when the
// desktop's opener cannot start or gives up on it (no browser, say), onFailure is called:
// at once, or from the message pump within a few seconds of the call. An opener still busy
// after that has shown the document (or its viewer is still starting) and is left alone.
void OpenDocument(const std::string& path, std::function<void()> onFailure);

// Called by the message pump: reports the openers that have given up meanwhile.
void CheckDocumentOpeners();

// Tests name the opener to run ("xdg-open" on Linux desktops) in place of the desktop's.
void SetDocumentOpener(const std::string& program);

}  // namespace velmora
