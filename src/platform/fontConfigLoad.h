#pragma once

#include <thread>

// Reading the system's font configuration is the slowest part of the first text a program draws.
// It needs no display, so it runs on a thread of its own while Qt connects to one; whatever draws
// text first waits for it here. Qt finds the configuration loaded and uses it as it is.
class FontConfigLoad {
public:
    FontConfigLoad();
    FontConfigLoad(const FontConfigLoad&) = delete;
    FontConfigLoad& operator=(const FontConfigLoad&) = delete;
    ~FontConfigLoad();

    // Returns once the configuration is loaded; later calls return at once.
    void wait();

private:
    std::thread loader_;
};
