// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ScriptedPresenter.h"
#include "support/ScriptedWebPageOpener.h"
#include "titlewindow/AuthorPage.h"

#include <QTest>

namespace {

const Message question{
    "This will only work if you have Netscape Navigator 3.0 (or something around that) installed into program "
    "files. . . it probably won't work however. Click Yes if you want to give it a shot anyway",
    "Go to Mossgrove's Forgotten Realms", 324};

Message addressBox()
{
    return {"You can visit him at " + authorPageAddress, "Webpage address", 64};
}

} // namespace

class TestAuthorPage : public QObject
{
    Q_OBJECT

private slots:
    void address();
    void answers_data();
    void answers();
};

void TestAuthorPage::address()
{
    QVERIFY(authorPageAddress.startsWith("http://"));
    QVERIFY(authorPageAddress.endsWith("/Mossgrove/"));
    QVERIFY(QUrl(authorPageAddress).isValid());
    QCOMPARE(authorPageCaption(), "H" + authorPageAddress.mid(1));
}

void TestAuthorPage::answers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("openerSucceeds");
    QTest::addColumn<int>("pagesOpened");
    QTest::addColumn<bool>("addressShown");
    QTest::newRow("yes opens the page and shows nothing else") << 6 << true << 1 << false;
    QTest::newRow("yes without a browser shows the address") << 6 << false << 1 << true;
    QTest::newRow("no opens nothing and shows the address") << 7 << true << 0 << true;
    QTest::newRow("a closed box counts as no") << 1 << true << 0 << true;
}

void TestAuthorPage::answers()
{
    QFETCH(int, answer);
    QFETCH(bool, openerSucceeds);
    QFETCH(int, pagesOpened);
    QFETCH(bool, addressShown);
    ScriptedPresenter presenter;
    presenter.answers = {answer};
    ScriptedWebPageOpener opener;
    opener.succeeds = openerSucceeds;

    visitAuthorPage(presenter, opener);

    QCOMPARE(presenter.shown.value(0), question);
    QCOMPARE(opener.opened.size(), pagesOpened);
    if (pagesOpened)
        QCOMPARE(opener.opened.first(), QUrl(authorPageAddress));
    QCOMPARE(presenter.shown.size(), addressShown ? 2 : 1);
    if (addressShown)
        QCOMPARE(presenter.shown.last(), addressBox());
}

QTEST_GUILESS_MAIN(TestAuthorPage)
#include "tst_author_page.moc"
