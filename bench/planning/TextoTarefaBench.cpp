// A task's text opened in the task editor: a text of one table of 554 cells and one of 21 tables
// of 13,356 cells, each opened in the window (its opening, until it answers) and loaded into a bare
// document, the best of three runs; prints each beside its target: under 0.5 s and 10 s, and what
// the text adds to the window's opening (over its opening on a task without text) within 1.5 times
// the bare load. Run it with
//   cmake --build build/bench --target bench_texto_tarefa && QT_QPA_PLATFORM=offscreen build/bench/bench/planning/bench_texto_tarefa

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "planning/memorandum/windows/frmImagensMDEditar.h"
#include "platform/office/DocxPackage.h"
#include "platform/office/DocxTextBridge.h"
#include "platform/office/ProjectPlan.h"
#include "platform/office/WordDocument.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

volatile double benchmark_tamanho = 0;

const char *const kPlano = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project"><MinutesPerDay>480</MinutesPerDay><Tasks>
<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task>
<Task><UID>1</UID><ID>1</ID><Name>Betonagem</Name><OutlineLevel>1</OutlineLevel><Duration>PT16H0M0S</Duration><TotalSlack>0</TotalSlack></Task>
</Tasks></Project>
)";

// A text of tables as a word processor writes one: each cell a paragraph of a run in its own
// width, with a paragraph of text between the tables.
bool geraTexto(const QString &caminho, int tabelas, int linhas, int colunas)
{
    if (!office::WordDocument().save(caminho))
        return false;
    auto pacote = office::DocxPackage::open(caminho);
    if (!pacote)
        return false;
    QByteArray corpo = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                       "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
    for (int t = 0; t < tabelas; ++t) {
        corpo += "<w:p><w:r><w:t>Quadro " + QByteArray::number(t + 1) + "</w:t></w:r></w:p><w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/>"
                 "<w:tblBorders><w:top w:val=\"single\" w:sz=\"4\"/><w:bottom w:val=\"single\" w:sz=\"4\"/></w:tblBorders></w:tblPr><w:tblGrid>";
        for (int c = 0; c < colunas; ++c)
            corpo += "<w:gridCol w:w=\"2000\"/>";
        corpo += "</w:tblGrid>";
        for (int l = 0; l < linhas; ++l) {
            corpo += "<w:tr>";
            for (int c = 0; c < colunas; ++c)
                corpo += "<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/></w:tcPr><w:p><w:pPr><w:spacing w:after=\"0\"/></w:pPr><w:r>"
                         "<w:rPr><w:sz w:val=\"18\"/></w:rPr><w:t>Referência " + QByteArray::number(l + 1) + "." + QByteArray::number(c + 1)
                         + " de obra</w:t></w:r></w:p></w:tc>";
            corpo += "</w:tr>";
        }
        corpo += "</w:tbl>";
    }
    corpo += "<w:p/><w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>";
    pacote->setPart(QStringLiteral("word/document.xml"), corpo);
    return pacote->save(caminho);
}

// The best of runs of work, in seconds.
double melhor(int vezes, const std::function<void()> &work)
{
    double m = 1e300;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        work();
        m = std::min(m, relogio.nsecsElapsed() / 1e9);
    }
    return m;
}

void linha(const char *nome, double valor, double alvo, const char *unidade)
{
    std::printf("%-58s %9.3f %-2s  < %7.2f %-2s  %s\n", nome, valor, unidade, alvo, unidade, valor < alvo ? "met" : "NOT MET");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    settings::setConfigFolder(pasta.filePath(QStringLiteral("definicoes")));
    Linguagens2::CarregaTextos();
    auto dialogos = std::make_unique<ui::ScriptedDialogHost>();
    dialogos->setFailureHandler([](const QString &) {});
    ui::setDialogHost(std::move(dialogos));

    const QString plano = pasta.filePath(QStringLiteral("plano.xml"));
    QFile f(plano);
    f.open(QIODevice::WriteOnly);
    f.write(kPlano);
    f.close();
    office::ProjectPlan p;
    if (p.open(plano) != office::PlanOpen::Opened) {
        std::fprintf(stderr, "the plan could not be read\n");
        return 1;
    }
    const QString md = pasta.filePath(QStringLiteral("MD"));
    QDir().mkpath(md);

    const struct
    {
        const char *nome;
        int tabelas, linhas, colunas, vezes;
        double alvo;
    } casos[] = {
        {"one table of 554 cells", 1, 277, 2, 3, 0.5},
        {"21 tables of 13,356 cells", 21, 159, 4, 3, 10},
    };
    std::printf("%-58s %12s    %10s\n", "figure", "value", "target");
    for (const auto &c : casos) {
        const QString texto = md + QStringLiteral("/CRIADO-Betonagem.docx");
        if (!geraTexto(texto, c.tabelas, c.linhas, c.colunas)) {
            std::fprintf(stderr, "the text could not be written\n");
            return 1;
        }
        int celulasLidas = 0;
        const double nua = melhor(c.vezes, [&] {
            QTextDocument d;
            if (office::DocxTextBridge::load(texto, d).ok)
                celulasLidas = d.characterCount();
        });
        // The same, laid out at the width the editor's box has.
        int largura = 0;
        const auto abre = [&](bool comTexto) {
            frmImagensMDEditar e;
            e.esteuniqueid = 1;
            e.esteficheiro = texto;
            e.esteficheiroalterado = md + QStringLiteral("/CRIADO-Betonagem - alterado.docx");
            e.estaimagem = comTexto ? QStringLiteral("CRIADO-Betonagem.docx") : QString();
            e.Plano = &p;
            e.PlanoDaSessao = false;
            e.show();
            QApplication::processEvents();
            if (comTexto && e.RTB->document()->characterCount() != celulasLidas)
                std::fprintf(stderr, "the window shows another text\n");
            largura = e.RTB->viewport()->width();
            e.hide();
        };
        const double janela = melhor(c.vezes, [&] { abre(true); });
        const double vazia = melhor(c.vezes, [&] { abre(false); });
        const double disposta = melhor(c.vezes, [&] {
            QTextDocument d;
            if (office::DocxTextBridge::load(texto, d).ok) {
                d.setTextWidth(largura);
                benchmark_tamanho = d.size().height();
            }
        });
        linha((std::string("task editor opened on ") + c.nome).c_str(), janela, c.alvo, "s");
        std::printf("%-58s %9.3f s\n", "  the same text loaded into a bare document", nua);
        std::printf("%-58s %9.3f s\n", "  the editor opened on a task without text", vazia);
        linha("  the text's part of the opening over the bare load", nua > 0 ? (janela - vazia) / nua : 0, 1.5, "x");
        std::printf("%-58s %9.3f s\n", "  the bare document laid out at the box's width", disposta);
        linha("  the text's part of the opening over it", disposta > 0 ? (janela - vazia) / disposta : 0, 1.5, "x");
    }
    return 0;
}
