#pragma once

#include "budget/FixtureOrcamento.h"

#include "budget/engine/EscritaOrcamento.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "support/Fixture.h"

#include <QLocale>

#include <vector>

// Portuguese regional settings for the test's life: decimal comma, as the users type.
class RegionalPortugues
{
public:
    RegionalPortugues() { FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal)); }
    ~RegionalPortugues() { FuncoesPublicas::setRegionalSettings(std::nullopt); }
};

// The fixture budget with its articles replaced by chapters and lines priced by direct price
// alone at margin 1, so that a line's total in euros is the amount given:
//   H1 (level 0), a 100, H1.1 (level 1), b 50, c 25, H1.2 (level 1), d 10, H2 (level 0), e 5.
class FixtureResumo
{
public:
    FixtureResumo()
    {
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
        H1 = linha(true, 0, QStringLiteral("1"), QStringLiteral("Estrutura"));
        a = linha(false, 1, QStringLiteral("1.a"), QStringLiteral("a"), 100);
        H11 = linha(true, 1, QStringLiteral("1.1"), QStringLiteral("Pilares"));
        b = linha(false, 2, QStringLiteral("1.1.b"), QStringLiteral("b"), 50);
        c = linha(false, 2, QStringLiteral("1.1.c"), QStringLiteral("c"), 25);
        H12 = linha(true, 1, QStringLiteral("1.2"), QStringLiteral("Vigas"));
        d = linha(false, 2, QStringLiteral("1.2.d"), QStringLiteral("d"), 10);
        H2 = linha(true, 0, QStringLiteral("2"), QStringLiteral("Acabamentos"));
        e = linha(false, 1, QStringLiteral("2.e"), QStringLiteral("e"), 5);
    }

    // A line at the end of the budget (or at ordem), euros given as its direct price, quantity 1.
    qint64 linha(bool bold, int nivel, const QString &art, const QString &descricao, double euros = -1, qint64 ordem = 0)
    {
        EscritaOrcamento::Artigo l;
        l.ordem = ordem ? ordem : ++m_ordem * 10;
        l.bold = bold;
        l.capitulo = nivel;
        l.art = art;
        l.descricao = descricao;
        l.margem = 1;
        if (euros >= 0) {
            l.quantidade = 1.0;
            l.precoDirecto = euros * DivisorMoeda;
            l.tipoPrecoDirecto = f.categoria;
        }
        return EscritaOrcamento::NovoArtigo(DbOrcamento, l);
    }

    double margem(qint64 id) const
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT Margem FROM Artigos WHERE ID = ?"), {id}).toDouble();
    }

    RegionalPortugues regional;
    FixtureOrcamento f;
    qint64 H1 = 0, a = 0, H11 = 0, b = 0, c = 0, H12 = 0, d = 0, H2 = 0, e = 0;

private:
    int m_ordem = 0;
};
