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
// QtTest's own checks report to a QtTest run, which these programs are not: a failed one returns from the test
// without a word and the test passes. Checks here are EXPECT_/ASSERT_, waits for a state QTest::qWaitFor.
#undef QVERIFY
#undef QVERIFY2
#undef QCOMPARE
#undef QFAIL
#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_COMPARE_WITH_TIMEOUT
#define QTEST_CHECK_UNSEEN(...) static_assert(!sizeof(#__VA_ARGS__), "QtTest checks fail unseen here: use EXPECT_/ASSERT_")
#define QVERIFY(...) QTEST_CHECK_UNSEEN(__VA_ARGS__)
#define QVERIFY2(...) QTEST_CHECK_UNSEEN(__VA_ARGS__)
#define QCOMPARE(...) QTEST_CHECK_UNSEEN(__VA_ARGS__)
#define QFAIL(...) QTEST_CHECK_UNSEEN(__VA_ARGS__)
#define QTRY_VERIFY(...) QTEST_CHECK_UNSEEN(__VA_ARGS__)
#define QTRY_VERIFY2(...) QTEST_CHECK_UNSEEN(__VA_ARGS__)
#define QTRY_COMPARE(...) QTEST_CHECK_UNSEEN(__VA_ARGS__)
#define QTRY_VERIFY_WITH_TIMEOUT(...) QTEST_CHECK_UNSEEN(__VA_ARGS__)
#define QTRY_COMPARE_WITH_TIMEOUT(...) QTEST_CHECK_UNSEEN(__VA_ARGS__)
#include <QToolButton>
#include <gtest/gtest.h>

#include "Gestures.h"
#include "QuellmarTest.h"
