#pragma once

#include "app/startup/FicheirosPrograma.h"
#include "app/startup/Module1.h"
#include "firm/FixtureFirma.h"

// Every start-up test begins as a first start (see FixtureFirma) with no command line and the
// process constants of a plain start.
class FixtureApp : public FixtureFirma
{
protected:
    void SetUp() override
    {
        FixtureFirma::SetUp();
        Module1::setLinhaComando(QString());
        Module1::ConstantesProcesso();
    }
};
