#include "DemoRom.h"
#include "GeneratedFile.h"

// Writes the demo iNES image to the given path.
int main(int argc, char* argv[])
{
    return WriteGeneratedFile(argc, argv, "demo image", BuildDemoRom());
}
