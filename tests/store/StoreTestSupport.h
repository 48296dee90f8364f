// Temporary wiki files for store tests.
#pragma once

#include "store/Resources.h"
#include "support/FileBytes.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quorvel::test {

// A temporary folder holding a fresh copy of the template database.
class TemplateWiki : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = DatabaseFilePath(dir.path());
        SaveResourceAsFile(kDatabaseResourceName, kDatabaseResourceType, path);
    }

    QTemporaryDir dir;
    QString path;
};

}  // namespace quorvel::test
