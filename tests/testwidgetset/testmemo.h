/*
 * A memo kept in memory: AddLine appends one line, and Lines returns a copy of them all, in order.
 */
#pragma once

#include "platform/forms/memo.h"
#include "tests/testwidgetset/testcontrol.h"

class TTestMemo : public TTestControl<TMemo> {
public:
    using TTestControl::TTestControl;

    void AddLine(std::string_view Line) override { FLines.emplace_back(Line); }
    std::vector<std::string> Lines() const override { return FLines; }

private:
    std::vector<std::string> FLines;
};
