/*
 * Runs the commands of the works list, mostly from its context menu: MostraPoPupObras builds the
 * menu and calls the method that belongs to the chosen entry. The row commands first turn the grid
 * row into a work code through ObraLinha, and an empty code ends them without effect. Except for
 * AbrePasta, they leave that code in the shared ObraActual, which LerDadosObra needs before it
 * reads. Windows are made by name through WindowRegistry and get their work as Qt properties or a
 * title before they appear. Folders and documents are located from stored settings and handed to
 * the shell.
 */
#include "costcontrol/works/frmControle.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "common/grid/PopUp.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/RegistoObras.h"
#include "costcontrol/data/SelecoesControlo.h"
#include "firm/Direitos.h"
#include "firm/PastaObra.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"

#include <QAction>
#include <QDebug>
#include <QMenu>

#include <exception>

using M = ModeloObras;

namespace {

// Text numbers for Linguagens2::Traduz. The last two and kSemProcedimento are completed with
// arg(), so their translations must keep the placeholders.
constexpr int kSemPastaObras = 6138;
constexpr int kSemProcedimento = 6139;
constexpr int kVersaoDesatualizada = 6140;
constexpr int kProcedimentosIlegiveis = 6143;
constexpr int kDocumentoNaoAbriu = 6144;

// Grid colours carry red in the lowest byte: 0x008080 is red 0x80, green 0x80 and blue 0x00. Read
// as 0xRRGGBB it would be teal.
constexpr int CorAbrir = 0x008080;   // RGB(128, 128, 0) while a command opens the work's window
constexpr int CorAberta = 0x808080;  // RGB(128, 128, 128) afterwards

QString comandosDefinicao(const char *chave)
{
    // The last argument is the default, so a setting that was never stored reads as empty and
    // callers can test for that.
    return settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QString::fromLatin1(chave), QString());
}

} // namespace

// Row 0 and rows outside the grid give an empty code, which the commands take as "no work here".
QString frmControle::ObraLinha(int linha) const
{
    if (linha < 1 || linha >= MSFG->Rows())
        return {};
    // Only trailing blanks are cut: "A12  " becomes "A12", while a leading blank stays part of the
    // code.
    QString codigo = MSFG->TextMatrix(linha, M::ColunaObra);
    while (!codigo.isEmpty() && codigo.back().isSpace())
        codigo.chop(1);
    return codigo;
}

// Reads the record of ObraActual, so the caller sets that first. A failed read is logged and not
// passed on, and the calling command carries on.
void frmControle::LerDadosObra()
{
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        db::Recordset r = SelecoesControlo::Obra(base, ObraActual);
        if (r.eof())
            return;
        m_nomeObra = r.value(QStringLiteral("NomeObra")).toText();
        m_dirObra = r.value(QStringLiteral("donoobra")).toText();
    } catch (const std::exception &erro) {
        qWarning() << "frmControle: the record of the work" << ObraActual << "could not be read:" << erro.what();
    }
}

// The colour belongs to the grid's selection, not to the row, so highlighting a row also selects
// it from the first column to the last.
void frmControle::RealcaLinhaInteira(int linha, int cor)
{
    if (linha < 1 || linha >= MSFG->Rows())
        return;
    MSFG->setBackColorSel(cor);
    MSFG->select(linha, 0, linha, MSFG->Cols() - 1);
}

// The text is kept in the window's own m_copia for colar; the system clipboard is not touched.
void frmControle::Copiar()
{
    m_copia = MSFG->Text();
}

void frmControle::colar()
{
    // Only the notes column takes a pasted text, and only on a work's row.
    const int r = MSFG->Row(), c = MSFG->Col();
    if (c != M::ColunaRP3 || r < 1 || r >= MSFG->Rows())
        return;
    // A text the column cannot take is refused before the edit position changes or anything is
    // written.
    if (!TextoCabeColuna(c, m_copia))
        return;
    LinhaEdicao = r;
    ColunaEdicao = c;
    GravaCelula(r, c, m_copia);
}

// The second argument, the column, is ignored; it keeps the signature in line with the other row
// commands of the menu.
void frmControle::EditarFornecimentos(int numerolinha, int)
{
    const QString codigo = ObraLinha(numerolinha);
    if (codigo.isEmpty())
        return;
    ObraActual = codigo;
    LerDadosObra();
    if (!WindowRegistry::isRegistered(QStringLiteral("frmControle2"))) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Informacao);
        return;
    }
    // The sheet takes the work and the mode as it is made.
    const bool modoAntes = ::ModoControloCustos;
    ::ModoControloCustos = m_modo;
    // The global mode differs from m_modo only during this call. It is put back before the null
    // test, so the early return below leaves it restored as well.
    ChildWindow *folha = WindowRegistry::create(QStringLiteral("frmControle2"));
    ::ModoControloCustos = modoAntes;
    if (!folha)
        return;
    folha->setWindowTitle(Linguagens2::Traduz(8046) + codigo);
    folha->setProperty("NomeObra", m_nomeObra);
    folha->setProperty("dirobra", m_dirObra);
    WindowRegistry::show(folha);
}

// Looks in the works folder first and then in the archive of old works. When neither has a folder,
// nothing opens and no message follows.
void frmControle::AbrePasta(int numerolinha)
{
    const QString codigo = ObraLinha(numerolinha);
    if (codigo.isEmpty())
        return;
    const QString raiz = comandosDefinicao("NomePastaObras");
    if (raiz.trimmed().isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSemPastaObras), MsgBoxCentrada::Ok);
        return;
    }
    // A work one level deeper opens at its first-level folder, which holds all of its own.
    QString pasta = PastaObra::Procura(raiz, codigo).PastaPrimeiroNivel();
    // The archive is searched by the row's reference column, not by the work code used above.
    if (pasta.isEmpty())
        pasta = RegistoObras::PastaArquivo(comandosDefinicao("NomePastaObrasAntigas"), MSFG->TextMatrix(numerolinha, M::ColunaRef));
    if (!pasta.isEmpty())
        shell::openFolder(pasta);
}

void frmControle::editarDados(int numerolinha, int)
{
    if (!Direitos::TemAutorizacao(QStringLiteral("Obras-editardados")))
        return;
    const QString codigo = ObraLinha(numerolinha);
    if (codigo.isEmpty() || !WindowRegistry::isRegistered(QStringLiteral("frmControleObras")))
        return;
    RealcaLinhaInteira(numerolinha, CorAbrir);
    ObraActual = codigo;
    if (ChildWindow *ficha = WindowRegistry::create(QStringLiteral("frmControleObras"))) {
        ficha->setProperty("CODIGOOBRA", codigo);
        ficha->setWindowTitle(codigo);
        // The modal run returns when the user has finished with the record, so the refresh below
        // already sees what was saved.
        ui::dialogHost().runModal(*ficha);
        ficha->close();
    }
    // The list is refreshed after a cancel too, since the outcome of the window is not examined.
    Actualizar();
    RealcaLinhaInteira(numerolinha, CorAberta);
}

// Both arguments are ignored and the grid's current row is used; the menu passes that same row.
void frmControle::analiseMensal(int, int)
{
    const int r = MSFG->Row();
    const QString codigo = ObraLinha(r);
    if (MSFG->Rows() <= 1 || codigo.isEmpty() || !WindowRegistry::isRegistered(QStringLiteral("frmControleMensal")))
        return;
    RealcaLinhaInteira(r, CorAbrir);
    ObraActual = codigo;
    if (ChildWindow *mensal = WindowRegistry::create(QStringLiteral("frmControleMensal"))) {
        mensal->setWindowTitle(codigo);
        WindowRegistry::show(mensal);
    }
    RealcaLinhaInteira(r, CorAberta);
}

void frmControle::Acoes_Click()
{
    if (!PodeVerRelatorios())
        return;
    if (ChildWindow *tarefas = WindowRegistry::create(QStringLiteral("frmControleComprasAcoes"))) {
        // The word "todas" stands where a single work's code would go, so this command needs no
        // row.
        tarefas->setProperty("obra", QStringLiteral("todas"));
        WindowRegistry::show(tarefas);
    }
}

void frmControle::Tarefas(int, int)
{
    const int r = MSFG->Row();
    const QString codigo = ObraLinha(r);
    if (MSFG->Rows() <= 1 || codigo.isEmpty() || !WindowRegistry::isRegistered(QStringLiteral("frmSGQTarefas7")))
        return;
    RealcaLinhaInteira(r, CorAbrir);
    ObraActual = codigo;
    // This keeps the grid's text untrimmed, while the window title gets the trimmed code.
    estaobra = MSFG->TextMatrix(r, M::ColunaObra);
    DiretorObra = ObtemDiretorObra(r);
    if (ChildWindow *tarefas = WindowRegistry::create(QStringLiteral("frmSGQTarefas7"))) {
        tarefas->setProperty("estaobra", estaobra);
        tarefas->setProperty("DiretorObra", DiretorObra);
        tarefas->setWindowTitle(codigo);
        WindowRegistry::show(tarefas);
    }
    RealcaLinhaInteira(r, CorAberta);
}

// Also sets ObraActual. An empty result stands for no work on the row or a failed read, and the
// latter is logged.
QString frmControle::ObtemDiretorObra(int numerolinha)
{
    const QString codigo = ObraLinha(numerolinha);
    if (codigo.isEmpty())
        return {};
    ObraActual = codigo;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        return RegistoObras::DiretorObra(base, codigo);
    } catch (const std::exception &erro) {
        qWarning() << "frmControle: the director of the work" << codigo << "could not be read:" << erro.what();
        return {};
    }
}

void frmControle::MostraPoPupObras()
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnupopup"));
    menu.setTitle(Linguagens2::Traduz(8047));
    menu.setToolTipsVisible(true);
    // A null forma marks an entry that needs no registered window and so stays enabled; the others
    // are greyed out when their window is not registered.
    const auto item = [&menu](const char *nome, const QString &legenda, const char *forma) {
        QAction *a = menu.addAction(legenda);
        a->setObjectName(QString::fromLatin1(nome));
        if (forma && !WindowRegistry::isRegistered(QString::fromLatin1(forma))) {
            a->setEnabled(false);
            a->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
        }
        return a;
    };
    const auto separador = [&menu](const char *nome) { menu.addSeparator()->setObjectName(QString::fromLatin1(nome)); };
    QAction *fornecimentos = item("mnueditarfornecimentos", Linguagens2::Traduz(8048), "frmControle2");
    separador("SEP0");
    QAction *pasta = item("mnuabrepasta", Linguagens2::Traduz(8049), nullptr);
    QAction *dados = item("mnueditardados", Linguagens2::Traduz(8050), "frmControleObras");
    separador("sep1");
    QAction *mensal = item("mnuanalisemensal", Linguagens2::Traduz(8051), "frmControleMensal");
    separador("sep7");
    QAction *tarefas = item("mnuTarefas", Linguagens2::Traduz(7269), "frmSGQTarefas7");
    // The cost-control mode has no works folders nor site tasks to open.
    if (m_modo) {
        pasta->setVisible(false);
        tarefas->setVisible(false);
        // This separator stands just above the tasks entry and would be left dangling at the end
        // of the menu.
        for (QAction *a : menu.actions())
            if (a->objectName() == QLatin1String("sep7"))
                a->setVisible(false);
    }
    // The result is null when the menu is dismissed. The choice is compared by pointer, so the
    // menu must still exist during the comparisons below.
    QAction *escolhida = PopUp::Executa(menu);
    const int r = MSFG->Row(), c = MSFG->Col();
    if (!escolhida)
        return;
    if (escolhida == fornecimentos)
        EditarFornecimentos(r, c);
    else if (escolhida == pasta)
        AbrePasta(r);
    else if (escolhida == dados)
        editarDados(r, c);
    else if (escolhida == mensal)
        analiseMensal(r, c);
    else if (escolhida == tarefas)
        Tarefas(r, c);
}

void frmControle::processo_Click()
{
    AbreProcedimento(QStringLiteral("gestão e execução de obras"));
}

void frmControle::AbreProcedimento(const QString &texto)
{
    // The control folder is read from the settings again, and the member takes the new value for
    // later commands too.
    PastaControlo = comandosDefinicao("NomePastaDadosControlo");
    const QString pasta = fs::joinPath(PastaControlo, QStringLiteral("procedimentos"));
    const std::optional<QString> documento = RegistoObras::DocumentoProcedimento(pasta, texto);
    // The result has three cases: no value when the folder cannot be read, an empty string when no
    // document matches, and otherwise the path.
    if (!documento) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kProcedimentosIlegiveis).arg(pasta), MsgBoxCentrada::Aviso);
        return;
    }
    if (documento->isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSemProcedimento).arg(texto, PastaControlo + QStringLiteral("procedimentos\\")), MsgBoxCentrada::Ok);
        return;
    }
    if (!shell::openDocument(*documento))
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kDocumentoNaoAbriu).arg(*documento), MsgBoxCentrada::Aviso);
}

void frmControle::Conferencia_Click()
{
    if (!Direitos::TemAutorizacao(QStringLiteral("Empresa")))
        return;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kVersaoDesatualizada), MsgBoxCentrada::Ok);
}
