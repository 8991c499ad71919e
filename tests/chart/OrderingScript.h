#pragma once
// The nurse's part in ordering and saving exams from the chart's lists, for tests of the save and of what follows it.
#include "ScriptedPrompter.h"
#include "ValidationScript.h"
#include "chart/ExamCatalogues.h"
#include "chart/frmRemarks.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

inline QListWidgetItem* ExamListItem(QListWidget* list, const QString& code) {
    for (int i = 0; i < list->count(); ++i)
        if (chart::ItemOf(list->item(i)).code == code) return list->item(i);
    return nullptr;
}

// Ticks the exam and accepts the remarks dialog: routine or STAT, the remarks typed (radiology needs a reason).
// An exam already requested today asks first whether to repeat it: `repeat` answers Yes.
inline void OrderExam(ScriptedPrompter& prompter, QListWidget* list, const QString& code,
                      const QString& remarks = QString(), bool stat = false, bool repeat = false) {
    if (repeat) prompter.ExpectMessageContaining(QStringLiteral("Do you wish to REPEAT it ?"), ui::Answer::Yes);
    prompter.ExpectModal<frmRemarks>([remarks, stat](frmRemarks& d) {
        if (stat) {
            d.Option1[1]->setChecked(true);
            d.Option1_Click(1);
        }
        if (!remarks.isEmpty()) d.txtRemarks->setPlainText(remarks);
        if (d.txtReason->toPlainText().isEmpty()) d.txtReason->setPlainText(QStringLiteral("R/O PNEUMONIA"));
        d.Command1_Click();
    });
    QListWidgetItem* item = ExamListItem(list, code);
    ASSERT_NE(item, nullptr) << code.toStdString();
    item->setCheckState(Qt::Checked);
    prompter.VerifyDone();
}

// Who saves (the staff nurse) and which doctor requested (109), as the save asks them.
inline void AnswerSaveQuestions(ScriptedPrompter& prompter) {
    AnswerUserValidation(prompter, QStringLiteral("N1001"), QStringLiteral("nurse1"));
    AnswerRequestingDoctor(prompter, QStringLiteral("109"));
}
