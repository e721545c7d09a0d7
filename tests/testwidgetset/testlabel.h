/*
 * A label kept in memory: its caption starts as the described caption, and SetCaption replaces it
 * without firing any handler.
 */
#pragma once

#include "platform/forms/label.h"
#include "tests/testwidgetset/testcontrol.h"

class TTestLabel : public TTestControl<TLabel> {
public:
    TTestLabel(TTestFormPeer &Form, const TControlDescription &Description)
        : TTestControl(Form, Description), FCaption(Description.Caption)
    {
    }

    std::string Caption() const override { return FCaption; }
    void SetCaption(std::string_view Caption) override { FCaption = Caption; }

private:
    std::string FCaption;
};
