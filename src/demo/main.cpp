// The demonstration program: the gallery in its window, with every option of a program on
// quorvin (a screenplay as a show or a test, a log, a report, a recording, pictures).

#include <string>

#include "app/GuiProgram.h"
#include "demo/Demo.h"
#include "quorvin_version.h"

int main(int argc, char** argv) {
    return GuiProgram(argc, argv, "quorvin")
        .setBanner(std::string(QUORVIN_VERSION_TEXT) + ", Build " + QUORVIN_BUILD_TIME)
        .setDebugFilter(143)
        .setDefaultScreenplay("demo/rundgang.demo")
        .setWorkInProgramFolder(true)
        .run<Demo>();
}
