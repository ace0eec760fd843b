#pragma once

#include "support/TestSupport.h"

#include "platform/db/Database.h"

#include <QString>

// The display currency and the open files of the globals, put back as they were at the end.
class EstadoGlobalGuardado
{
public:
    EstadoGlobalGuardado();
    ~EstadoGlobalGuardado();
    EstadoGlobalGuardado(const EstadoGlobalGuardado &) = delete;
    EstadoGlobalGuardado &operator=(const EstadoGlobalGuardado &) = delete;

private:
    double m_divisor;
    int m_decimais;
    QString m_simbolo;
    QString m_tipo;
    QString m_caminhoOrcamento;
    QString m_caminhoBaseDados;
    QString m_caminhoAutos;
    bool m_bloqueado;
    bool m_reorcamentacao;
};

// The next context menu shown chooses the item of that keyword, as the user does, and fails the
// test when it shows no such item enabled; an empty keyword puts the menus back as they were.
void DefineEscolhaMenu(const QString &palavra);

// Chooses that item in the window's grid context menu (a right-button release on the grid).
template<class Janela>
void EscolheMenuContexto(Janela &janela, const QString &palavra)
{
    DefineEscolhaMenu(palavra);
    janela.MSFG_MouseUp(2, 0, 0, 0);
    DefineEscolhaMenu(QString());
}

// Euros as the display currency: 200.482 escudos, 2 decimals, " €".
void UsaEuros();

// A small budget made by the program's own creators in a temporary folder, open in DbOrcamento
// (and its price database in DbBaseDados), with euros as the display currency:
//   resources R1 1000, R2 2500, R3 400 escudos;
//   activity C = 2 x R1 + 1 x R3 (2400); B = 1 x R2 + 3 x C (9700); A = 0.5 x R1 + 2 x B (19900);
//   a level-0 chapter line, then, all at margin 1.25:
//   art1 = 4 x A, quantity 10; art2 = direct price 50000 + 1 x R2, quantity 2.5;
//   art3 = 1 x C + 2 x R3, quantity 3.
class FixtureOrcamento
{
public:
    FixtureOrcamento();
    ~FixtureOrcamento();

    QString caminho() const { return m_caminho; }
    QString caminhoBaseDados() const { return m_caminhoBaseDados; }
    QString pasta(const QString &nome) const { return m_pasta.path(nome); }
    // Closes and opens the budget again, locked (read-only) or not.
    void reabre(bool bloqueado);
    // The whole file's bytes, to show that nothing was written.
    QByteArray conteudo() const;

    qint64 R1 = 0, R2 = 0, R3 = 0;
    qint64 A = 0, B = 0, C = 0;
    qint64 capitulo = 0, art1 = 0, art2 = 0, art3 = 0;
    qint64 categoria = 0; // the direct-price category of art2
    qint64 grupo = 0;

private:
    EstadoGlobalGuardado m_estado;
    TempDir m_pasta;
    QString m_caminho;
    QString m_caminhoBaseDados;
};
