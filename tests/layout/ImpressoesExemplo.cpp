#include "layout/ImpressoesExemplo.h"

#include "common/ChildWindow.h"
#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "costcontrol/sheet/frmControleForn.h"
#include "firm/EmpresaExemplo.h"
#include "platform/office/PlanSession.h"
#include "platform/print/PrintDocument.h"
#include "platform/print/PrintSurface.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "purchasing/maps/frmMapasComparativos.h"
#include "purchasing/orders/frmNotaEncomenda.h"
#include "purchasing/orders/frmNotaEncomenda2.h"
#include "purchasing/orders/frmNotaEncomenda3.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/DocxChecks.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QRadioButton>
#include <QScopeGuard>

namespace ImpressoesExemplo {

namespace {

// The chapter plan's question before it exports, and the memorandum's before it writes a plan
// with no task of the budget's articles.
constexpr int kFeitasPerguntaExportar = 570;
constexpr int kFeitasPerguntaSemArtigos = 16850;
// The order window's question before it deletes the order.
constexpr int kFeitasPerguntaEliminar = 9598;

// The kinds of order the chooser offers.
struct FeitasTipoEncomenda
{
    const char *nome;
    bool fornecimento;
    bool contrato;
};
constexpr FeitasTipoEncomenda feitasTiposEncomenda[] = {
    {"frmNotaEncomenda2/Fornecimento", true, false},
    {"frmNotaEncomenda2/Subempreitada", false, false},
    {"frmNotaEncomenda2/Contrato", false, true},
};

// The supplier the order is written to, as the user types it from the map's awarded proposal, and
// its taxpayer number.
const QString kFeitasNif = QStringLiteral("501234567");
// What the user types in the order note: the supply, which a new supply's note leaves blank, and
// the deadline over the placeholder the note refuses.
const QString kFeitasFornecimento = QStringLiteral("Betão C25/30");
const QString kFeitasPrazo = QStringLiteral("15/01/2027");

// How a task's period reads in the memorandum when the plan gives the task no finish: what follows
// its start ("to )").
QString feitasPeriodoSemFim()
{
    const QString marca = QStringLiteral("\x01");
    return Linguagens2::Traduz(16901).arg(Linguagens2::Traduz(16898).arg(marca, QString())).section(marca, 1);
}

void feitasCarrega(QWidget *botao)
{
    if (auto *b = qobject_cast<CommandB *>(botao))
        Q_EMIT b->Click(CommandB::RatoClick);
}

// The texts of the questions asked while it runs, each once.
QStringList feitasPerguntasDurante(const std::function<void()> &passo)
{
    QStringList perguntas;
    scriptedHost().observeQuestions([&](const ui::ScriptedDialogHost::Question &q) {
        // A file dialog's text is the folder it starts in: the user's, not the program's words.
        if (q.kind != ui::ScriptedDialogHost::Kind::Message)
            return;
        const QString texto = q.text.simplified();
        if (!texto.isEmpty() && !perguntas.contains(texto))
            perguntas << texto;
    });
    passo();
    scriptedHost().observeQuestions({});
    return perguntas;
}

} // namespace

Impressoes notasEncomenda(const Caminhada &c)
{
    Impressoes r;
    auto *registo = qobject_cast<frmMapasComparativos *>(c.abre(QStringLiteral("frmMapasComparativos"), QStringLiteral("obras")));
    if (!registo) {
        r.falhas << QStringLiteral("frmNotaEncomenda2: the works' register of maps did not open");
        return r;
    }
    // The register's row of the example's awarded map.
    int linha = 0;
    for (int l = 1; l < registo->MSFG->Rows() && linha == 0; ++l)
        if (!registo->MSFG->TextMatrix(l, frmMapasComparativos::colFornecedor).trimmed().isEmpty())
            linha = l;
    if (linha == 0) {
        r.falhas << QStringLiteral("frmNotaEncomenda2: the works' register shows no awarded map");
        return r;
    }
    const QString fornecedor = registo->MSFG->TextMatrix(linha, frmMapasComparativos::colFornecedor).trimmed();
    r.escritos << fornecedor << kFeitasNif;
    for (const FeitasTipoEncomenda &tipo : feitasTiposEncomenda) {
        const QString impressao = QString::fromLatin1(tipo.nome);
        registo->MSFG->setRow(linha);
        // The chooser, modal, takes the kind as the user picks it.
        scriptedHost().driveModals([&](QWidget &janela) {
            if (auto *escolha = qobject_cast<frmNotaEncomenda3 *>(&janela)) {
                (tipo.fornecimento ? escolha->Option1 : escolha->Option2)->click();
                if (escolha->Check1->isChecked() != tipo.contrato)
                    escolha->Check1->click();
                feitasCarrega(escolha->Ok);
            }
            return 1;
        });
        QStringList perguntas = feitasPerguntasDurante([&] { registo->ComandoColuna(frmMapasComparativos::colEncomenda); });
        scriptedHost().driveModals({});
        QCoreApplication::processEvents();
        QPointer<frmNotaEncomenda2> nota = qobject_cast<frmNotaEncomenda2 *>(WindowRegistry::find(QStringLiteral("frmNotaEncomenda2")));
        if (!nota) {
            r.falhas << impressao + QStringLiteral(": the order window did not open; it asked ") + perguntas.join(QStringLiteral("; "));
            continue;
        }
        if (nota->Text10->text().trimmed().isEmpty())
            nota->Text10->setText(fornecedor);
        if (nota->Text11->text().trimmed().size() <= 4)
            nota->Text11->setText(kFeitasNif);
        const qsizetype antes = scriptedHost().previews().size();
        perguntas << feitasPerguntasDurante([&] { feitasCarrega(nota->Imprimir); });
        QCoreApplication::processEvents();
        const QList<print::PreviewRequest> previstas = scriptedHost().previews().mid(antes);
        if (previstas.isEmpty())
            r.falhas << impressao + QStringLiteral(": nothing reached the preview; it asked ") + perguntas.join(QStringLiteral("; "));
        for (const print::PreviewRequest &p : previstas) {
            const QString caminho = c.ficheiro(impressao);
            QPrinter job(QPrinter::HighResolution);
            job.setOutputFormat(QPrinter::PdfFormat);
            job.setOutputFileName(caminho);
            if (!p.document || !print::printDocument(*p.document, job))
                r.falhas << impressao + QStringLiteral(": the preview's document could not be printed to a file");
            else
                r.documentos.push_back({impressao, caminho, perguntas, {}});
        }
        // Deleted, so that the next opening asks for the kind again.
        scriptedHost().expectMessage(ui::MsgAnswer::Yes, Linguagens2::Traduz(kFeitasPerguntaEliminar));
        if (nota)
            feitasCarrega(nota->Eliminar);
        QCoreApplication::processEvents();
        if (nota) {
            r.falhas << impressao + QStringLiteral(": the order window stayed open after its order was deleted");
            nota->close();
        }
    }
    return r;
}

Impressoes notaEncomendaObra(const Caminhada &c)
{
    Impressoes r;
    const QString impressao = QStringLiteral("frmNotaEncomenda");
    // The work's sheet opens the editor on its own work, a new supply.
    const QString obraAntes = ObraActual;
    const int documentoAntes = NumeroDocumento;
    const auto repoe = qScopeGuard([&] {
        ObraActual = obraAntes;
        NumeroDocumento = documentoAntes;
    });
    ObraActual = EmpresaExemplo::CodigoObra;
    NumeroDocumento = 0;
    QPointer<frmControleForn> editor = qobject_cast<frmControleForn *>(WindowRegistry::create(QStringLiteral("frmControleForn")));
    if (!editor) {
        r.falhas << impressao + QStringLiteral(": the supply editor did not open");
        return r;
    }
    editor->setProperty("obra", EmpresaExemplo::CodigoObra);
    editor->setProperty("NomeObra", EmpresaExemplo::CodigoObra);
    editor->setProperty("NovoFornecimento", true);
    editor->setProperty("NEncomenda", qint64(1));
    QStringList perguntas = feitasPerguntasDurante([&] {
        editor->show();
        QCoreApplication::processEvents();
    });
    if (editor->Combo1->count() == 0) {
        r.falhas << impressao + QStringLiteral(": the supply editor offers no supplier; it asked ") + perguntas.join(QStringLiteral("; "));
        editor->close();
        return r;
    }
    r.escritos << editor->Combo1->itemText(0) << kFeitasFornecimento << kFeitasPrazo;
    perguntas << feitasPerguntasDurante([&] {
        editor->Combo1->setCurrentIndex(0);
        editor->EscolheFornecedor(0);
        editor->Option1->click();
    });
    const QString caminho = c.ficheiro(impressao);
    bool aberta = false;
    // The order note, modal, takes the supply and the deadline as the user types them and is accepted.
    scriptedHost().driveModals([&](QWidget &janela) {
        if (auto *nota = qobject_cast<frmNotaEncomenda *>(&janela)) {
            aberta = true;
            nota->Doc = c.impressora(caminho);
            if (nota->Text2->text().trimmed().isEmpty())
                nota->Text2->setText(kFeitasFornecimento);
            nota->Text5->setPlainText(kFeitasPrazo);
            nota->Ok_Click();
        }
        return 1;
    });
    perguntas << feitasPerguntasDurante([&] { editor->NotaEncomenda_Click(); });
    scriptedHost().driveModals({});
    QCoreApplication::processEvents();
    if (editor)
        editor->close();
    QCoreApplication::processEvents();
    if (!aberta)
        r.falhas << impressao + QStringLiteral(": the order note did not open; it asked ") + perguntas.join(QStringLiteral("; "));
    else if (!QFileInfo(caminho).isFile())
        r.falhas << impressao + QStringLiteral(": nothing was printed; it asked ") + perguntas.join(QStringLiteral("; "));
    else
        r.documentos.push_back({impressao, caminho, perguntas, {}});
    return r;
}

Impressoes memoria(const Caminhada &c)
{
    Impressoes r;
    const QString impressao = QStringLiteral("frmImagensMD/UserControl12");
    // The budget's own plan, as its chapter plan exports it.
    const QString plano = QDir(c.pasta).filePath(QStringLiteral("Plano do orçamento.xml"));
    ChildWindow *capitulos = c.abre(QStringLiteral("frmPlanoCapitulos"), QString());
    QWidget *exportar = capitulos ? capitulos->findChild<QWidget *>(QStringLiteral("Exportar")) : nullptr;
    if (!exportar) {
        r.falhas << impressao + QStringLiteral(": the chapter plan or its export button did not open");
        return r;
    }
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, Linguagens2::Traduz(kFeitasPerguntaExportar));
    scriptedHost().expectSaveFile(plano);
    feitasCarrega(exportar);
    if (!QFileInfo(plano).isFile()) {
        r.falhas << impressao + QStringLiteral(": the chapter plan exported no plan");
        return r;
    }
    // The plan's folder for the memorandum's task texts, as the firm keeps one beside its plans.
    QDir().mkpath(QDir(c.pasta).filePath(QStringLiteral("MD")));
    // The article list's planning view links the budget to it, and its "MD" opens the memorandum.
    ChildWindow *artigos = c.abre(QStringLiteral("frmArtigos"), QString());
    QWidget *md = artigos ? artigos->findChild<QWidget *>(QStringLiteral("UserControl18")) : nullptr;
    if (!md) {
        r.falhas << impressao + QStringLiteral(": the article list or its memorandum button did not open");
        return r;
    }
    scriptedHost().expectOpenFile(plano);
    ChamaOperacao(artigos, "Planeamento");
    QStringList perguntas = feitasPerguntasDurante([&] { feitasCarrega(md); });
    QCoreApplication::processEvents();
    QPointer<ChildWindow> janela = WindowRegistry::find(QStringLiteral("frmImagensMD"));
    QWidget *imprimir = janela ? janela->findChild<QWidget *>(QStringLiteral("UserControl12")) : nullptr;
    if (!imprimir) {
        r.falhas << impressao + QStringLiteral(": the memorandum window did not open; it asked ") + perguntas.join(QStringLiteral("; "));
        office::PlanSession::instance().clear();
        return r;
    }
    const QString pasta = QDir(c.pasta).filePath(QStringLiteral("Memória"));
    QDir().mkpath(pasta);
    scriptedHost().expectFolder(pasta);
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, Linguagens2::Traduz(kFeitasPerguntaSemArtigos));
    perguntas << feitasPerguntasDurante([&] { feitasCarrega(imprimir); });
    QCoreApplication::processEvents();
    const QStringList documentos = QDir(pasta).entryList({QStringLiteral("*.docx")}, QDir::Files, QDir::Name);
    if (documentos.size() != 3)
        r.falhas << impressao + QStringLiteral(": %1 documents were written, not 3; it asked ").arg(documentos.size())
                        + perguntas.join(QStringLiteral("; "));
    for (const QString &d : documentos) {
        const QString caminho = QDir(pasta).filePath(d);
        // What would keep a word processor from opening it is the document's fault, as a text
        // over an edge is a printed page's.
        for (const QString &f : docxcheck::packageProblems(caminho))
            r.falhas << impressao + QStringLiteral(" (") + d + QStringLiteral("): ") + f;
        QStringList linhas;
        for (const QString &l : docxcheck::text(caminho).split(QLatin1Char('\n')))
            if (const QString t = l.simplified(); !t.isEmpty())
                linhas << t;
        if (linhas.isEmpty())
            r.falhas << impressao + QStringLiteral(" (") + d + QStringLiteral("): the document holds no text");
        // A task's period ends where the plan ends it: a period left open is a finish the plan
        // file was not given.
        for (const QString &l : linhas)
            if (l.contains(feitasPeriodoSemFim()))
                r.falhas << impressao + QStringLiteral(" (") + d + QStringLiteral("): a period without its end: ") + l;
        r.documentos.push_back({impressao, caminho, perguntas, linhas});
    }
    if (janela)
        janela->close();
    QCoreApplication::processEvents();
    office::PlanSession::instance().clear();
    return r;
}

} // namespace ImpressoesExemplo
