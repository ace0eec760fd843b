#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/net/ResolverConfiguration.h"

#include <gtest/gtest.h>

namespace {

// No mail test asks the machine's own DNS servers: a test that needs one points the resolver at
// its own server on 127.0.0.1.
class AmbienteCorreio : public ::testing::Environment
{
    void SetUp() override
    {
        IdiomaActual = 2;
        Linguagens2::CarregaTextos();
        net::setResolverConfiguration(net::ResolverConfiguration{});
    }
};

[[maybe_unused]] ::testing::Environment *const ambiente = ::testing::AddGlobalTestEnvironment(new AmbienteCorreio);

} // namespace
