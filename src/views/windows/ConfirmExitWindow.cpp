/*
 * Builds a fixed-size question with two buttons below it. The constructor creates the controls,
 * skins them and lays them out; the public button pointers let the owner connect the answers.
 * Child widgets and skins are owned through their parents.
 */
#include "views/windows/ConfirmExitWindow.h"

#include "views/skins/DarkMenuButtonSkin.h"
#include "views/skins/OptionsPopupSkin.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ConfirmExitWindow::ConfirmExitWindow(QWidget *parent)
    : QWidget(parent), yesButton(new QPushButton(tr("Exit"), this)), noButton(new QPushButton(tr("Stay"), this))
{
    setObjectName(QStringLiteral("confirmExitWindow"));
    setFixedSize(Size);
    new OptionsPopupSkin(this);

    auto *question = new QLabel(tr("Leave Vandry?"), this);
    question->setAlignment(Qt::AlignCenter);
    question->setWordWrap(true);

    for (QPushButton *button : {noButton, yesButton}) {
        new DarkMenuButtonSkin(button);
        button->setMinimumHeight(44);
    }

    // This row has no parent until addLayout() hands it to the column.
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(noButton);
    buttons->addWidget(yesButton);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    // The stretch of 1 gives the question the spare height, which keeps the buttons at the bottom.
    column->addWidget(question, 1);
    column->addLayout(buttons);
    // Staying is the safe answer to a key pressed once too often.
    noButton->setDefault(true);
}
