#include "FontConfigWarmUp.h"

#include <system_error>

#include <dlfcn.h>

FontConfigWarmUp::FontConfigWarmUp()
{
    // Looked up rather than linked: the toolkit brings fontconfig in with it where it
    // uses it, and then its FcInit is already in the process.
    using Init = int (*)();
    const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (init == nullptr)
        return;
    try {
        m_thread = std::thread(init);
    } catch (const std::system_error &) {
        // No thread to spare: the first font asked for reads the configuration.
    }
}

void FontConfigWarmUp::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    wait();
}
