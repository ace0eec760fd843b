#pragma once

#include "budget/JanelasOrcamento.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "platform/secrets/SecretHash.h"

#include <QLocale>

// What the price database's security tests share, for the life of the object: the budget
// area's windows registered, Portuguese regional settings (decimal comma), the administrator
// mode off, and hashes as cheap as a test needs (their strength is the secrets layer's own test).
class AmbienteSeguranca
{
public:
    AmbienteSeguranca()
    {
        Linguagens2::CarregaTextos();
        registerBudgetWindows();
        secrets::setHashIterationsForTests(1000);
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        DefineModoAdministrador(false);
    }
    ~AmbienteSeguranca()
    {
        DefineModoAdministrador(false);
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        secrets::setHashIterationsForTests(0);
    }
    AmbienteSeguranca(const AmbienteSeguranca &) = delete;
    AmbienteSeguranca &operator=(const AmbienteSeguranca &) = delete;
};
