// The second purchase plan: the folder poll's tick on a purchase folder of 2,000 entries that did
// not change (target under 2 ms), which is what the window does every three seconds while shown;
// and showing a purchase with 50 consultations and that folder in the panel (under 50 ms).

#include "common/Globais.h"
#include "common/Relogio.h"
#include "common/controls/FileLV.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/siteplans/frmControleComprasEditar.h"
#include "planning/siteplans/plan2/frmPlanoCompras2.h"
#include "platform/db/Database.h"
#include "platform/office/PlanSession.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

constexpr int kEntradas = 2000;

void BM_PlanoCompras2PastaSemAlteracao(benchmark::State &state)
{
    QTemporaryDir raiz;
    for (int i = 0; i < kEntradas; ++i) {
        if (i % 10 == 0)
            QDir().mkpath(raiz.filePath(QStringLiteral("Pasta %1").arg(i)));
        else
            QFile(raiz.filePath(QStringLiteral("Proposta %1.pdf").arg(i))).open(QIODevice::WriteOnly);
    }
    frmPlanoCompras2 j;
    j.Painel->FileLV1->setPath(raiz.path());
    j.Timer1_Timer();
    if (j.Painel->FileLV1->ListItems()->topLevelItemCount() < kEntradas)
        state.SkipWithError("the list does not show the folder");
    for (auto _ : state)
        j.Timer1_Timer();
}
BENCHMARK(BM_PlanoCompras2PastaSemAlteracao)->Unit(benchmark::kMillisecond);

// Showing one purchase in the panel: its 50 consultations read, the list file compared with them,
// its folder of 2,000 entries listed (target under 50 ms).
void BM_PlanoCompras2MostraCompra(benchmark::State &state)
{
    QTemporaryDir raiz;
    const QString obras = raiz.filePath(QStringLiteral("Obras"));
    const QString pastaObra = obras + QStringLiteral("/2026/Casa OB1");
    const QString pastaCompra = pastaObra + QStringLiteral("/2.fornecimentos/12-Betão");
    QDir().mkpath(pastaCompra);
    QFile(pastaObra + QStringLiteral("/OB1.custos")).open(QIODevice::WriteOnly);
    for (int i = 0; i < kEntradas; ++i) {
        if (i % 10 == 0)
            QDir().mkpath(pastaCompra + QStringLiteral("/Pasta %1").arg(i));
        else
            QFile(pastaCompra + QStringLiteral("/Proposta %1.pdf").arg(i)).open(QIODevice::WriteOnly);
    }
    const QString plano = raiz.filePath(QStringLiteral("plano.xml"));
    {
        QFile f(plano);
        f.open(QIODevice::WriteOnly);
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks>"
                "<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task>"
                "<Task><UID>1</UID><ID>1</ID><Name>Estrutura</Name><OutlineLevel>1</OutlineLevel></Task></Tasks>"
                "<Resources><Resource><UID>1</UID><ID>1</ID><Name>Betão</Name></Resource></Resources><Assignments>"
                "<Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID><Units>1</Units></Assignment>"
                "</Assignments></Project>");
        f.close();
        office::ProjectPlan p;
        p.open(plano);
        p.setResourceText(1, office::ResourceField::KindMark, QStringLiteral("c"));
        p.setResourceDate(1, office::ResourceField::AwardDeadline, QDate(2027, 3, 10));
        p.save();
    }
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaObras"), obras);
    PastaObras = obras;
    PastaControlo = raiz.filePath(QStringLiteral("controlo")) + QLatin1Char('/');
    QDir().mkpath(PastaControlo);
    ObraActual = QStringLiteral("OB1");
    Relogio::DefineAgora(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo));
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        for (int i = 0; i < 50; ++i) {
            planocompras::Consulta c;
            c.fornecedor = QStringLiteral("Fornecedor %1, Materiais de Construção, Lda").arg(i);
            c.pedido = QStringLiteral("01/12/2026");
            planocompras::GravaConsulta(base, ObraActual, 1, c, QStringLiteral("bench"));
        }
    }
    office::PlanSession::instance().clear();
    std::unique_ptr<frmPlanoCompras2> j(frmPlanoCompras2::Abre());
    if (!j) {
        state.SkipWithError("the window did not open");
        return;
    }
    j->link = plano;
    j->PreparaECarregaPlano();
    j->MSFG2->select(2, 1, 2, 1);
    j->EditarCompra();
    if (j->Painel->Consultas().size() != 50 || j->Painel->FileLV1->ListItems()->topLevelItemCount() < kEntradas)
        state.SkipWithError("the panel does not show the purchase");
    for (auto _ : state)
        j->EditarCompra();
    j.reset();
    office::PlanSession::instance().clear();
}
BENCHMARK(BM_PlanoCompras2MostraCompra)->Unit(benchmark::kMillisecond);

} // namespace
