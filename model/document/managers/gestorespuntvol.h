#pragma once
// Gives track points the shared position and attachments managers for
// their property pages. The program installs it at start.

void InstalaGestoresPuntVol(bool instala);
