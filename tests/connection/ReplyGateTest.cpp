#include "connection/ReplyGate.h"

#include "support/Printers.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QByteArray numbered(char kind, int number, qsizetype size = 0)
{
    QByteArray chunk = kind + QByteArray::number(number) + '|';
    return chunk.leftJustified(size, 'x');
}

// Feeds a gate one arrival per turn of the event loop, as a busy socket does. Each handling
// records what it handled and, like a notice, keeps the event loop running until the feed is
// over; handlings that start after that return at once.
class ReplyGateTest : public ::testing::Test {
protected:
    // Feeds the arrivals, then waits until every handling has returned.
    void feed(QList<QByteArray> arrivals)
    {
        QTimer feeder;
        feeder.setInterval(0);
        QObject::connect(&feeder, &QTimer::timeout, [&] {
            if (!arrivals.isEmpty()) {
                gate->receive(arrivals.takeFirst());
                return;
            }
            feeder.stop();
            gate->receiveLoss();
            fed = true;
            for (QEventLoop *loop : std::as_const(openHandlings))
                loop->quit();
        });
        feeder.start();
        while (!fed || depth > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents(); // a loss that found nothing open
    }

    void handle(const QByteArray &what)
    {
        handled.append(what.split('|').constFirst());
        deepest = std::max(deepest, ++depth);
        if (!fed) {
            QEventLoop loop;
            openHandlings.append(&loop);
            loop.exec();
            openHandlings.removeOne(&loop);
        }
        --depth;
    }

    QObject owner;
    ReplyGate *gate = new ReplyGate({[this](const QByteArray &chunk) { handle(chunk); }, [this] { handle("lost"); },
                                     [this] { ++breaks; }},
                                    &owner);
    QList<QByteArray> handled;
    QList<QEventLoop *> openHandlings;
    bool fed = false;
    int depth = 0;
    int deepest = 0;
    int breaks = 0;
};

TEST_F(ReplyGateTest, AFloodNestsUpToTheLimitThenWaitsInOrder)
{
    QList<QByteArray> arrivals;
    QList<QByteArray> expected;
    for (int n = 1; n <= 5000; ++n) {
        arrivals.append(numbered('r', n));
        expected.append(numbered('r', n).chopped(1));
    }
    expected.append("lost");
    feed(arrivals);
    EXPECT_EQ(handled, expected);
    EXPECT_EQ(deepest, ReplyGate::maxDepth);
    EXPECT_EQ(breaks, 0);
}

TEST_F(ReplyGateTest, PastTheBoundTheConnectionBreaksAfterWhatArrivedBefore)
{
    QList<QByteArray> arrivals;
    QList<QByteArray> expected;
    for (int n = 1; n <= ReplyGate::maxDepth; ++n) { // these fill the gate
        arrivals.append(numbered('r', n));
        expected.append(numbered('r', n).chopped(1));
    }
    const qsizetype big = ReplyGate::maxHeldBytes / 16;
    for (int n = 1; n <= 16; ++n) { // these wait: exactly maxHeldBytes
        arrivals.append(numbered('b', n, big));
        expected.append(numbered('b', n).chopped(1));
    }
    arrivals.append(numbered('b', 17)); // a few bytes past the bound break the connection
    arrivals.append(numbered('r', 99)); // nothing after the break is taken
    expected.append("lost");
    feed(arrivals);
    EXPECT_EQ(handled, expected);
    EXPECT_EQ(breaks, 1);
}

TEST_F(ReplyGateTest, WhatArrivesBeforeAnyHandlingStartsIsBoundedToo)
{
    // An event loop that delivers socket data ahead of later turns (as Windows' does while the
    // data keeps coming) lets arrivals pile up before the first handling.
    fed = true; // handlings return at once
    const qsizetype big = ReplyGate::maxHeldBytes / 16;
    QList<QByteArray> expected;
    for (int n = 1; n <= 16; ++n) {
        gate->receive(numbered('b', n, big));
        expected.append(numbered('b', n).chopped(1));
    }
    gate->receive(numbered('b', 17)); // past the bound
    gate->receive(numbered('r', 99));
    expected.append("lost");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, expected);
    EXPECT_EQ(breaks, 1);
}

TEST_F(ReplyGateTest, WhileHeldNothingIsHandledThenAllInOrder)
{
    fed = true; // handlings return at once
    {
        const ReplyGate::Hold hold(gate);
        gate->receive("r1|");
        gate->receive("r2|");
        gate->receiveLoss();
        {
            const ReplyGate::Hold inner(gate);
        } // a nested hold that ends leaves the outer one
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(handled.isEmpty());
        const ReplyGate::Hold none(nullptr); // holding no gate is harmless
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, (QList<QByteArray>{"r1", "r2", "lost"}));
}

TEST(ReplyGate, ItsOwnerMayGoAwayDuringAHandling)
{
    QList<QByteArray> handled;
    auto *connectionOwner = new QObject;
    auto *gate = new ReplyGate({[&](const QByteArray &chunk) {
                                    handled.append(chunk);
                                    delete connectionOwner; // LoginWindow closed inside a notice
                                },
                                [&] { handled.append("lost"); }, [] {}},
                               connectionOwner);
    gate->receive("first");
    gate->receive("second");
    gate->receiveLoss();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, QList<QByteArray>{"first"});
}

} // namespace
