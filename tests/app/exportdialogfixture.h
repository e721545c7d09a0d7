#pragma once

#include "app/exportdialog.h"
#include "platform/forms/application.h"
#include "tests/testwidgetset/testformpeer.h"
#include "tests/testwidgetset/testwidgetset.h"
#include "tiles/tilegrid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string_view>

// The Export dialog on the tests' widget set, with no display: an
// application of its own for each test, and the dialog opened on a
// pavement.
class ExportDialogTest : public testing::Test {
public:
    explicit ExportDialogTest(double DevicePixelRatio = 1);
    // No error reached the user unless the test read it.
    ~ExportDialogTest() override;

    TTestWidgetSet &Widgets() { return *FWidgets; }
    TTestFormPeer &Peer() { return dynamic_cast<TTestFormPeer &>(Dialog->Peer()); }
    // The dialog's control of that name, as the tests' widget set made it.
    template <class TTestKind>
    TTestKind &In(std::string_view Name)
    {
        return Peer().Control<TTestKind>(Name);
    }

    // The window's pavement Number of Seed: its grooves drawn as the window
    // draws them, one pavement after the other from the seed's generator.
    static TTileGrid PavementOf(std::uint32_t Seed, std::uint32_t Number);
    // The errors shown since the last call; the test has then read them.
    std::vector<std::string> TakeErrors();

    // Owned by the application.
    TTestWidgetSet *FWidgets;
    TApplication FApplication;
    std::unique_ptr<TExportDialog> Dialog;

private:
    std::size_t FErrorsRead = 0;
};
