#pragma once
// Precompiled for every test program: the library's own set, then what nearly every test file pulls in (the test
// framework, Qt's test helpers and the widgets the tests click), compiled once instead of once per file.
#include "../../src/pch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "Gestures.h"
#include "QuellmarTest.h"
