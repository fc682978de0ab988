#include "platform/FormRegistry.h"

#include "QtPrinters.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;

TEST(FormRegistry, KeepsLoadOrderAndForgetsDestroyedForms)
{
    auto a = std::make_unique<QWidget>();
    auto b = std::make_unique<QDialog>();
    auto c = std::make_unique<QWidget>();
    FormRegistry::RegisterForm(a.get(), QStringLiteral("edytor"));
    FormRegistry::RegisterForm(b.get());
    FormRegistry::RegisterForm(c.get(), QStringLiteral("edytor"));
    FormRegistry::RegisterForm(a.get()); // registering again keeps the first place

    EXPECT_EQ(FormRegistry::Forms(), (QList<QWidget *>{a.get(), b.get(), c.get()}));
    EXPECT_EQ(FormRegistry::Tag(a.get()), QStringLiteral("edytor"));
    EXPECT_EQ(FormRegistry::Tag(b.get()), QString());

    b.reset();
    EXPECT_EQ(FormRegistry::Forms(), (QList<QWidget *>{a.get(), c.get()}));
    FormRegistry::UnregisterForm(a.get());
    EXPECT_EQ(FormRegistry::Forms(), (QList<QWidget *>{c.get()}));
    FormRegistry::UnregisterForm(c.get());
}

TEST(FormRegistry, DefaultInstanceIsKeptUntilUnloaded)
{
    DefaultInstance<QDialog> dialog;
    EXPECT_FALSE(dialog.IsLoaded());
    QDialog *first = &dialog.Get();
    first->setWindowTitle(QStringLiteral("Kolor"));
    EXPECT_EQ(&dialog.Get(), first) << "a hidden dialog stays loaded";
    EXPECT_TRUE(FormRegistry::IsLoaded(first));
    dialog.Unload();
    EXPECT_FALSE(dialog.IsLoaded());
    EXPECT_FALSE(FormRegistry::IsLoaded(first));
    EXPECT_EQ(dialog.Get().windowTitle(), QString()) << "unload resets the dialog";
    dialog.Unload();
}
