#pragma once
// Works a real modal dialog from a timer, so that tests answer it without a
// person.

#include "companion/CellSetupDialog.h"
#include "companion/DatePickerDialog.h"
#include "companion/MessageDialog.h"
#include "companion/Units.h"
#include "companion/WidgetPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace yorne {

// Runs `work` on the modal dialog as soon as it is up. Should the dialog
// stay open anyway, it is closed after a few seconds and the test fails
// instead of hanging.
class WhenModal {
public:
    explicit WhenModal(std::function<void(QWidget*)> work) : work_(std::move(work))
    {
        poll_.setInterval(0);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || done_) return;
            done_ = true;
            poll_.stop();
            work_(modal);
        });
        poll_.start();
        watchdog_.setSingleShot(true);
        QObject::connect(&watchdog_, &QTimer::timeout, [this] {
            timedOut_ = true;
            while (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        watchdog_.start(5000);
    }
    ~WhenModal() { EXPECT_FALSE(timedOut_) << "the dialog was still open"; }

    bool ran() const { return done_; }

private:
    std::function<void(QWidget*)> work_;
    QTimer poll_;
    QTimer watchdog_;
    bool done_ = false;
    bool timedOut_ = false;
};

template <typename Dialog> Dialog* as(QWidget* w)
{
    auto* d = qobject_cast<Dialog*>(w);
    EXPECT_NE(d, nullptr) << "unexpected dialog " << w->metaObject()->className();
    return d;
}

} // namespace yorne
