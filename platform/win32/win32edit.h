/*
 * Declares the one-line edit, made with the shared control constructor; its text, selection and
 * Command are defined in win32edit.cpp.
 */
#pragma once

#include "platform/forms/edit.h"
#include "platform/win32/win32control.h"

// A one-line EDIT.
class TWin32Edit final : public TWin32Control<TEdit> {
public:
    using TWin32Control::TWin32Control;

    std::string Text() const override;
    void SetText(std::string_view Text) override;
    void Select(int Start, int Length) override;
    int SelStart() const override;
    int SelLength() const override;

    void Command(WORD Code) override;
};
