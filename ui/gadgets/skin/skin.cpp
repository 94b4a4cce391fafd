#include "ui/gadgets/skin/skin.h"

TSkinVornalis::TSkinVornalis() = default;
TSkinVornalis::~TSkinVornalis() = default;

TSkinVornalis SkinVornalis;
TSkinTolbrin SkinTolbrin;
