// Builds the game's bitmap fonts from the DejaVu faces: every line of the
// font manifest becomes a font definition, its glyph picture and the
// picture's animation definition.
#include "tools/gen/GenFontAtlas.h"
#include "tools/gen/GenRun.h"

int main(int argc, char** argv)
{
    return GenRun::main(argc, argv, GenFontAtlas::build);
}
