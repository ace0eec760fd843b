/*
 * Builds the HR surroundings of a test on disk and gives short ways to fill them with rows and
 * read them back. SetUp creates the personnel database, points the settings at the test's folder,
 * grants the right, fixes the clock and registers the windows, in that order, so a window can be
 * opened as soon as it returns. The row helpers each open a connection of their own, so a window
 * under test meets their rows through the database and not through shared memory. EscreveCelulaRH
 * then drives a grid's edit box by calling the window's handlers directly.
 */
#pragma once

#include "common/Globais.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "costcontrol/FixtureControlo.h"
#include "hr/JanelasRecursosHumanos.h"
#include "hr/data/EsquemaRecursosHumanos.h"
#include "hr/data/RegistoMes.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "support/Fixture.h"

#include <QCoreApplication>

#include <optional>

// A firm's control folder holding the cost-control file, the configuration with the user's
// rights (HR granted unless a test says otherwise) and an up-to-date personnel database with no
// employee; today is Friday 10/05/2024.
class FixtureRH : public FixtureControlo
{
protected:
    void SetUp() override
    {
        FixtureControlo::SetUp();
        // A skip raised in the base's SetUp returns from that function alone, so without this
        // check the steps below would still run.
        if (IsSkipped())
            return;
        EsquemaRecursosHumanos::CriaFicheiro(rh());
        // PastaControlo is global: the value found here is kept for TearDown, as a derived fixture
        // may point it elsewhere.
        pastaAntes = PastaControlo;
        defineDefinicao(QStringLiteral("NomePastaDadosControlo"), pasta);
        defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), pasta);
        concede(QStringLiteral("1"));
        Relogio::DefineAgora(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
        WindowRegistry::clear();
        registerHrWindows();
    }

    void TearDown() override
    {
        WindowRegistry::clear();
        Relogio::DefineAgora(std::nullopt);
        PastaControlo = pastaAntes;
        FixtureControlo::TearDown();
    }

    QString rh() const { return base(EsquemaRecursosHumanos::NomeFicheiro()); }

    void concede(const QString &valor)
    {
        db::Database c = db::Database::open(configuracao());
        FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), QStringLiteral("RecursosHumanos"), valor);
        // Closed after the write so that the next read of the right opens the configuration
        // afresh.
        FuncoesPublicas::FechaConfiguracao();
    }

    // The defaults give a worker admitted on 04/01/2010 who has not left and has no amounts; a
    // test sets just the fields it is about.
    struct Empregado
    {
        QString nome = QStringLiteral("Ana Silva");
        std::optional<QDate> admissao = QDate(2010, 1, 4);
        db::Value saida = db::Value();
        bool naoOperario = false;
        db::Value vliquido = db::Value();
        db::Value vhora = db::Value();
        bool duodecimos = false;
    };
    qint64 empregado(const Empregado &e)
    {
        db::Database base = db::Database::open(rh());
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO funcionarios (nome, dataadmissao, datasaida, naooperario, vliquido, vhora, "
                                    "duodecimos) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {e.nome, e.admissao ? db::Value(*e.admissao) : db::Value(), e.saida, e.naoOperario, e.vliquido, e.vhora,
                      e.duodecimos});
        // Read from the connection that made the insert, before it goes out of scope.
        return base.lastInsertId();
    }

    void registo(qint64 id, const QDate &dia, const QString &horas, const QString &obra = {})
    {
        db::Database base = db::Database::open(rh());
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Registos (reffuncionario, data, horas, obra) VALUES (?, ?, ?, ?)"),
                     {id, db::Value(dia), horas, obra});
    }

    // The same text on every working day of a month's pay period.
    void diasUteis(qint64 id, const QDate &mes, const QString &horas, const QString &obra = QStringLiteral("OBU-Obra Um"))
    {
        // The holidays are read once, before the first insert, so a test must call feriado() first
        // for a holiday to be left out.
        for (const RegistoMes::ColunaDia &c : RegistoMes::Dias(mes, RegistoMes::Vista::Operarios, feriados()).colunas)
            if (c.util())
                registo(id, c.data, horas, obra);
    }

    // The date goes in as text, 30/05/2024 as "30-05-2024", while registo() binds a date value.
    // With marcado false there is still a row, with its flag off.
    void feriado(const QDate &dia, bool marcado = true)
    {
        db::Database base = db::Database::open(rh());
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Feriados (data, feriado) VALUES (?, ?)"),
                     {dia.toString(QStringLiteral("dd-MM-yyyy")), marcado});
    }

    QSet<QDate> feriados()
    {
        db::Database base = db::Database::open(rh(), db::Database::Mode::ReadOnly);
        return RegistoMes::Feriados(base);
    }

    void direito(qint64 id, int ano, int dias)
    {
        db::Database base = db::Database::open(rh());
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO direitoaferias (reffuncionario, ano, diasdeferias) VALUES (?, ?, ?)"), {id, ano, dias});
    }

    // Sites live in the cost-control file, so this opens caminho() and not rh().
    void obra(const QString &codigo, bool activa)
    {
        db::Database base = db::Database::open(caminho());
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, Estado) VALUES (?, ?)"), {codigo, activa});
    }

    RegistoMes::Mes carrega(const QDate &mes, RegistoMes::Vista vista = RegistoMes::Vista::Operarios)
    {
        db::Database base = db::Database::open(rh(), db::Database::Mode::ReadOnly);
        return RegistoMes::Carrega(base, mes, vista, Relogio::Hoje());
    }

    QString pastaAntes;
};

// Types texto into a cell of one of the HR grids, as F2, typing and leaving the box do; a refused
// cell is shown again as stored once the edit has ended.
template <class Janela>
void EscreveCelulaRH(Janela &j, int linha, int coluna, const QString &texto)
{
    j.MSFG->select(linha, coluna, linha, coluna);
    int f2 = ui::vbKeyF2;
    j.MSFG_KeyDown(f2, 0);
    j.TXT->setText(texto);
    // The flag is shared by the windows and an earlier Esc leaves it true; it is lowered so that
    // this text is not taken as cancelled.
    EdicaoCancelada = false;
    j.TXT_LostFocus();
    // Runs what the handler posted, so the caller reads the grid after a refused cell has been
    // redrawn.
    QCoreApplication::sendPostedEvents();
}
