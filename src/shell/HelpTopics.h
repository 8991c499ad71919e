#pragma once

// F1 opens the help at the page about the window the nurse works in; the main window's own is the contents.
void RegisterHelpTopics();
