// Builds the game's pictures: every line of the art manifest becomes an
// animation definition and its PNG strip in the data folder.
#include "tools/gen/GenArt.h"
#include "tools/gen/GenRun.h"

int main(int argc, char** argv)
{
    return GenRun::main(argc, argv, GenArt::build);
}
