/*
 * Runs FcInit on a thread that the constructor starts and wait joins.
 */
#include "platform/fontConfigLoad.h"

#include <fontconfig/fontconfig.h>

FontConfigLoad::FontConfigLoad() : loader_([] { FcInit(); }) {}

FontConfigLoad::~FontConfigLoad()
{
    // Destroying a thread that is still joinable would end the program.
    wait();
}

void FontConfigLoad::wait()
{
    if (loader_.joinable())
        loader_.join();
}
