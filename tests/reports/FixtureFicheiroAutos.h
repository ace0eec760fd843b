#pragma once

#include "reports/FixtureAutos.h"

#include "budget/quantities/FicheiroAutos.h"
#include "budget/list/ListaArtigosEsquema.h"
#include "platform/db/RowReader.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "reports/GrelhaAutos.h"
#include "reports/frmAutos.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>

#include <memory>
#include <vector>

// The report-tests budget grown to three chapters and ten articles (13 lines): a third chapter at
// Ordem 8 and five articles of 1 x R1 under it, quantities 1 to 5.
struct FixtureFicheiroAutos
{
    FixtureFicheiroAutos()
    {
        using namespace EscritaOrcamento;
        db::Transaction t(DbOrcamento);
        Artigo cap;
        cap.ordem = 8;
        cap.bold = true;
        cap.art = QStringLiteral("3");
        cap.descricao = QStringLiteral("Exteriores");
        NovoArtigo(DbOrcamento, cap);
        for (int k = 1; k <= 5; ++k) {
            Artigo a;
            a.capitulo = 1;
            a.ordem = 8 + k;
            a.art = QStringLiteral("3.") + QString::number(k);
            a.descricao = QStringLiteral("Muro ") + QString::number(k);
            a.unidade = QStringLiteral("m");
            a.quantidade = double(k);
            RecursoEmArtigo(DbOrcamento, NovoArtigo(DbOrcamento, a), a0.f.R1, 1);
        }
        if (!DbOrcamento.hasTable(QStringLiteral("FicheirosAutos")))
            ListaArtigosEsquema::CriaTabelaFicheirosAutos(DbOrcamento);
        t.commit();
        ModoObras = false;
        AutoActual = 1;
    }
    ~FixtureFicheiroAutos()
    {
        ModoObras = false;
        DbAutos.close();
    }

    // A measurement file made and filled from the budget, as the creators make it.
    QString criaFicheiro(const QString &nome = QStringLiteral("obra.aut"))
    {
        const QString caminho = a0.f.pasta(nome);
        CaminhoAutos = caminho;
        BasesDeDados::AdicionarDadosOrcamento();
        return caminho;
    }
    // One statement of the test's own on the file, before the editor opens it.
    static void altera(const QString &caminho, const QString &sql)
    {
        db::Database ficheiro = db::Database::open(caminho);
        ficheiro.execute(fixtureDoor(), sql);
    }
    // The editor on that file, shown (and so loaded) on its own; the notice is answered.
    std::unique_ptr<frmAutos> abre(const QString &caminho)
    {
        CaminhoAutos = caminho;
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("versão 10"));
        auto w = std::make_unique<frmAutos>();
        w->show();
        // The notice comes once the show is over, as the event loop turns.
        QCoreApplication::processEvents();
        return w;
    }
    static int linhaDe(const frmAutos &w, qint64 ordem)
    {
        for (int r = GrelhaAutos::PrimeiraLinha; r < w.MSFG->Rows(); ++r)
            if (w.linha(r)->ordem == ordem)
                return r;
        return -1;
    }
    static void escreve(frmAutos &w, int r, int c, const QString &texto)
    {
        w.TXT->setText(texto);
        w.registar(r, c);
    }
    static db::Value campo(const QString &caminho, qint64 ordem, const QString &nome)
    {
        db::Database ficheiro = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        return ficheiro.scalar(QStringLiteral("SELECT %1 FROM Artigos WHERE Ordem = ?").arg(nome), {ordem});
    }
    static qint64 linhas(const QString &caminho)
    {
        db::Database ficheiro = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        return ficheiro.scalar(QStringLiteral("SELECT COUNT(*) FROM Artigos")).toLong();
    }
    static QByteArray bytes(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static std::vector<QString> registos()
    {
        std::vector<QString> v;
        db::RowReader rs(DbOrcamento, QStringLiteral("SELECT ficheiro FROM FicheirosAutos WHERE referencia = 0 ORDER BY ID"));
        while (rs.next())
            v.push_back(rs.toText(0));
        return v;
    }

    FixtureAutos a0;
};

