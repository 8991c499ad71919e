#pragma once
#include "core/Validation.h"
#include <array>

class QPushButton;

// A supervisor signs in on the nurse's workstation to consent to going past a rule. One attempt per showing; the
// result is left in SupervisorID and ValidationRemarks (see core/Validation.h).
class frmSupervisorAccessCode : public validation::SignInDialog {
public:
    explicit frmSupervisorAccessCode(QWidget* parent = nullptr);

    // The supervisory right.
    static constexpr const char* SupervisorRight = "29";

    std::array<QPushButton*, 2> cmdOption; // 0 "OK", 1 "Close"

    void Form_Load() override;
    void cmdOption_Click(int Index);
    // Escape, like "Close": no consent.
    void reject() override;

protected:
    void Submit() override;
};
