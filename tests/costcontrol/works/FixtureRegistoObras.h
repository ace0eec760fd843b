#pragma once

#include "costcontrol/FixtureJanelasControlo.h"

#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "costcontrol/works/frmControle.h"
#include "platform/xbase/TableWriter.h"
#include "support/PostingsExternos.h"

#include <QDir>

#include <utility>
#include <vector>

// The works register over four works of the outside program, OB1 to OB4, each with a client
// posting: OB1 and OB2 of Ana, OB3 of Rui under planning control, OB4 outside it. The directors
// are Rui (no address, first by ID), Ana, and Zé without works. The register opens in the mode the
// reports run in, for a user with the reports right.
class FixtureRegistoObras : public FixtureJanelasControlo
{
protected:
    // The main window's progress bar, as the runs move it.
    class Progresso final : public JanelaPrincipal::ServicosJanelaPrincipal
    {
    public:
        void ActivaBotao(const QString &, bool) override {}
        void DefineDicaBotao(const QString &, const QString &) override {}
        QWidget *FormActivo() const override { return nullptr; }
        void MDITabs() override {}
        void MostraProgresso(int feito, int total) override { passos.emplace_back(feito, total); }
        std::vector<std::pair<int, int>> passos;
    };

    void SetUp() override
    {
        FixtureJanelasControlo::SetUp();
        if (IsSkipped())
            return;
        modoAntes = ModoControloCustos;
        obraAntes = ObraActual;
        empresa = raiz.path(QStringLiteral("Empresa"));
        ASSERT_TRUE(QDir().mkpath(empresa));
        const QStringList obras = {QStringLiteral("OB1"), QStringLiteral("OB2"), QStringLiteral("OB3"), QStringLiteral("OB4")};
        xbase::TableWriter stk(empresa + QStringLiteral("/STK01.DBF"), {{QStringLiteral("CODIGO"), 'C', 10}});
        for (const QString &o : obras)
            stk.addRow({o});
        stk.finish();
        std::vector<PostingExterno> postings;
        for (const QString &o : obras) {
            PostingExterno p;
            p.codigo = o;
            p.vunit = 100;
            postings.push_back(p);
        }
        EscrevePostingsExternos(empresa, postings);
        altera([](db::Database &base) {
            for (const char *t : {"ListaFornecimentosClientes", "FaturasClientes"})
                criaDeclarada(base, QString::fromLatin1(t));
        });
        defineDefinicao(QStringLiteral("NomePastaDadosControlo"), pasta);
        defineDefinicao(QStringLiteral("NomePastaDados"), empresa + QLatin1Char('/'));
        const std::pair<const char *, const char *> donos[] = {{"OB1", "Ana"}, {"OB2", "Ana"}, {"OB3", "Rui"}, {"OB4", "Ana"}};
        for (const auto &[obra, dono] : donos)
            insere(QStringLiteral("Obras"), {{"obra", QString::fromLatin1(obra)}, {"NomeObra", QString::fromLatin1(obra)}, {"Estado", true},
                                             {"ref", 1}, {"donoobra", QString::fromLatin1(dono)},
                                             {"controleplaneamento", QByteArray(obra) != "OB4"},
                                             {"linkproject", QString(QString::fromLatin1(obra) + QStringLiteral("/plano.xml"))}});
        insere(QStringLiteral("Responsaveis"), {{"nome", "Rui"}, {"email", db::Value()}});
        insere(QStringLiteral("Responsaveis"), {{"nome", "Ana"}, {"email", "ana@obras.pt"}});
        insere(QStringLiteral("Responsaveis"), {{"nome", "Zé"}, {"email", "ze@obras.pt"}});
        concede(QStringLiteral("Obras-verrelatorio"), QStringLiteral("1"));
        JanelaPrincipal::Regista(&progresso);
    }

    void TearDown() override
    {
        JanelaPrincipal::Regista(nullptr);
        ModoControloCustos = modoAntes;
        ObraActual = obraAntes;
        FixtureJanelasControlo::TearDown();
    }

    // The register as the works menu opens it for the reports.
    frmControle *abre()
    {
        ModoControloCustos = false;
        auto *w = qobject_cast<frmControle *>(WindowRegistry::create(QStringLiteral("frmControle")));
        if (!w)
            return nullptr;
        w->resize(1280, 800);
        WindowRegistry::show(w);
        QApplication::processEvents();
        return w;
    }

    static int linhaObra(const frmControle &w, const QString &obra)
    {
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (w.MSFG->TextMatrix(r, ModeloObras::ColunaObra) == obra)
                return r;
        return -1;
    }

    Progresso progresso;
    QString empresa;
    bool modoAntes = false;
    QString obraAntes;
};
