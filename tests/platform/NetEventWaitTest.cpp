/*
 * Checks that a wait ends on its condition or its deadline, and that resolver settings are read
 * from resolv.conf text.
 */
#include "platform/net/EventWait.h"
#include "platform/net/ResolverConfiguration.h"

#include <QTimer>

#include <gtest/gtest.h>

TEST(NetEventWait, EndsWhenTheConditionHoldsOrAtTheDeadline)
{
    bool pronto = false;
    // The timer fires only when events are processed, so waitUntil must run them while it waits.
    QTimer::singleShot(0, [&] { pronto = true; });
    EXPECT_TRUE(net::waitUntil([&] { return pronto; }, QDeadlineTimer(10000)));

    const QDeadlineTimer curto(50);
    EXPECT_FALSE(net::waitUntil([] { return false; }, curto));
    // Shows that the wait did not give up before its 50 ms were over.
    EXPECT_TRUE(curto.hasExpired());
}

TEST(NetResolverConfiguration, ReadsServersAndTheLocalDomain)
{
    // The comment line, the double space and the text after ";" must all be skipped.
    const net::ResolverConfiguration c = net::parseResolvConf("# written by the network manager\n"
                                                              "nameserver 192.168.1.1\n"
                                                              "nameserver  ::1 ; second\n"
                                                              "search obra.firm.pt firm.pt\n"
                                                              "options edns0\n");
    ASSERT_EQ(c.servers.size(), 2u);
    EXPECT_EQ(c.servers[0].host, QStringLiteral("192.168.1.1"));
    EXPECT_EQ(c.servers[0].port, 53);
    EXPECT_EQ(c.servers[1].host, QStringLiteral("::1"));
    // Of several search domains the first is taken.
    EXPECT_EQ(c.localDomain, QStringLiteral("obra.firm.pt"));

    // A later domain line replaces the search domain.
    EXPECT_EQ(net::parseResolvConf("search a.pt\ndomain firm.pt\n").localDomain, QStringLiteral("firm.pt"));
    EXPECT_TRUE(net::parseResolvConf("nameserver\n").servers.empty());
}
