#pragma once
// The build's own version number, low enough for every library to ask: files
// the program writes carry it, and readers compare it with what a file says.

// The project version "major.minor" read as a decimal number, times 100
// ("3.12" gives 312, "3.1" gives 310, "0.1" gives 10). A value installed
// with SetVersionPrograma100 answers instead.
int VersionPrograma100();

// Tests pin the number so that files they build stay "newer" or "older"
// whatever the build's version is; 0 returns to the build's own number.
void SetVersionPrograma100(int version);
