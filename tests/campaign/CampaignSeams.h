// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "campaign/Oracle.h"
#include "helpers/Message.h"
#include "helpers/RandomSource.h"
#include "helpers/WebPageOpener.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <random>

// The seams the campaign runs the program on: its luck, its message boxes, the browser, and a watch on close boxes.

inline quint64 mixBits(quint64 x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// The program's luck. A re-seed depends only on the campaign seed, the event number and how many re-seeds that event
// has made, so a name generator tick that comes a little earlier or later leaves the sheet's dice unchanged. Now and
// then a draw is one of the two ends of [0, 1), where Int(x * n + 1) would overshoot if it could.
class CampaignRandomSource final : public RandomSource
{
public:
    explicit CampaignRandomSource(quint64 seed) : seed_(seed), engine_(mixBits(seed)) {}

    double drawUniform() override
    {
        ++draws_;
        const quint64 bits = engine_();
        double value = double(engine_() >> 32) * 0x1p-32;
        if (bits % 64 == 0)
            value = 0.0;
        else if (bits % 64 == 1)
            value = largestDraw;
        sinceReseed_.append(value);
        return value;
    }

    void reseedFromClock() override
    {
        ++reseeds_;
        engine_.seed(mixBits(seed_ ^ mixBits(event_ * 0x10000 + ++reseedsThisEvent_)));
        sinceReseed_.clear();
    }

    void beginEvent(qint64 event)
    {
        event_ = quint64(event);
        reseedsThisEvent_ = 0;
    }

    qint64 draws() const { return draws_; }
    qint64 reseeds() const { return reseeds_; }
    const QList<double>& sinceReseed() const { return sinceReseed_; }

private:
    quint64 seed_;
    std::mt19937_64 engine_;
    quint64 event_ = 0;
    quint64 reseedsThisEvent_ = 0;
    qint64 draws_ = 0;
    qint64 reseeds_ = 0;
    QList<double> sinceReseed_;
};

// Answers every box at random among the answers its buttons allow, and records it. No real box is ever made.
class CampaignPresenter final : public MessagePresenter
{
public:
    explicit CampaignPresenter(std::mt19937_64& rng) : rng_(rng) {}

    int present(const Message& message) override
    {
        if (presenting_)
            problems.append(QStringLiteral("a box was opened while another box was open"));
        if (QApplication::activeModalWidget())
            problems.append(QStringLiteral("a modal window was open when a box was shown"));
        const QSet<int> styles{MessageStyle::stop, MessageStyle::exclamationOk, MessageStyle::exclamation,
                               MessageStyle::information, MessageStyle::yesNoInformationDefaultNo};
        if (!styles.contains(message.style))
            problems.append(QStringLiteral("a box with style %1: %2").arg(message.style).arg(message.title));
        if (message.text.isEmpty() || message.title.isEmpty())
            problems.append(QStringLiteral("a box without text or title"));
        presenting_ = true;
        const bool yesNo = (message.style & 15) == 4;
        const int answer = yesNo ? (rng_() % 2 ? MessageAnswer::yes : MessageAnswer::no) : MessageAnswer::ok;
        shown.append({message, answer});
        presenting_ = false;
        return answer;
    }

    QList<ShownMessage> shown;
    QStringList problems;

private:
    std::mt19937_64& rng_;
    bool presenting_ = false;
};

// Never starts a browser; says at random whether one took the address.
class CampaignOpener final : public WebPageOpener
{
public:
    explicit CampaignOpener(std::mt19937_64& rng) : rng_(rng) {}

    bool open(const QUrl& address) override
    {
        opened.append(address);
        lastResult = rng_() % 2;
        return lastResult;
    }

    QList<QUrl> opened;
    bool lastResult = false;

private:
    std::mt19937_64& rng_;
};

// Reports close events of a window before the window itself handles them.
class CloseWatcher final : public QObject
{
public:
    explicit CloseWatcher(std::function<void(QObject*)> onClose) : onClose_(std::move(onClose)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            onClose_(watched);
        return false;
    }

private:
    std::function<void(QObject*)> onClose_;
};
