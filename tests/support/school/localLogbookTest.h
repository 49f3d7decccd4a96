/*
 * Gives each test a freshly opened logbook in a unique temporary folder, and deletes both
 * afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdlib.h>

#include "logbook.h"

// A test with this computer's logbook of its own, in a folder removed after it.
class LocalLogbookTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X's in place, so it needs a writable string.
        std::string folder = (std::filesystem::temp_directory_path() / "localLogbookTest-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        folder_ = folder;
        Outcome<std::unique_ptr<Logbook>> opened = Logbook::open(file());
        ASSERT_TRUE(opened) << opened.message();
        local_ = std::move(opened.value());
    }
    void TearDown() override
    {
        // The logbook goes first, so that it is not still held when its folder is deleted.
        local_.reset();
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path file() const { return folder_ / "logbook.sqlite"; }

    std::filesystem::path folder_;
    std::unique_ptr<Logbook> local_;
};
