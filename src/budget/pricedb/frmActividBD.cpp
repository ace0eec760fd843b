/*
 * Lists the price database's activities, one per grid row with its computed price, and lets the
 * user edit, insert, remove, copy and paste them. A load reads the records and asks MotorPrecos
 * for each cost, while an edited cell comes back through the base class to GravaCampo, row by row.
 * A double click opens the composition editor modally and brings back the new price. A copy made
 * in the price column, or in the last one, takes a snapshot of the composition, which a paste in
 * the same column writes over another activity. Rows and records are tied by the ID in column 0.
 */
#include "budget/pricedb/frmActividBD.h"

#include "budget/engine/AvisoCiclos.h"
#include "budget/engine/EscritaOrcamento.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "budget/ListasGrelha.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <memory>
#include <stdexcept>

namespace {

// Shown when a part of the copied composition has been removed since the copy.
constexpr int kTextoComposicaoDesaparecida = 5316;

} // namespace

frmActividBD::frmActividBD(QWidget *parent)
    : ListaBaseDados(QStringLiteral("frmActividBD"), 4000, true, parent)
{
    MSFG->setCols(NumColunas);
    PrimeiraColunaEditavel = ColNome;
    UltimaColunaEditavel = ColUnidade;
    // One entry per column: 100 characters for the name and 5 for the unit, the same 5 that
    // GravaCampo cuts to.
    ComprimentoMaximo = {0, 0, 100, 5, 0, 0, 0};
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Remover->setText(Linguagens2::Traduz(201));
    Inserir->setText(Linguagens2::Traduz(202));
    Label1->setText(Linguagens2::Traduz(205));
    // The map holds only the activities with a long text. The row's ID is looked up at each call,
    // so the tip stays right after rows are added, removed or reordered.
    ListasGrelha::DicaColuna(*MSFG, ColNome, [this](int linha) {
        const auto it = m_textosLongos.find(IdLinha(linha));
        return it == m_textosLongos.end() ? QString() : EscritaOrcamento::TextoLongoActividade(MSFG->TextMatrix(linha, ColNome), it->second);
    });
}

void frmActividBD::Form_Load()
{
    DefineCabecalhos({3006, 3007, 3046, 3009, 0, 3011, 0}, {-1, 1, 1, 4, 6, 6, -1});
    CarregaActividades();
}

void frmActividBD::DefineLargurasColunas(int W)
{
    // Shares of the inner width, adding up to 1: with W = 10000 the group gets 2200 twips, the
    // name 5500, the unit 600 and the price 1700. The ID column has no width but must stay, as
    // IdLinha reads it.
    const double partes[NumColunas] = {0, 0.22, 0.55, 0.06, 0, 0.17, 0};
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, int(partes[c] * W));
    namespace tw = ui::twips;
    // Puts the label's top 580 twips above the bottom of the window's inner area.
    const int topo = tw::scaleHeight(*this) - 880 + 300;
    tw::setTop(*Label1, topo);
    tw::setLeft(*Label1, tw::scaleWidth(*this) - 3500);
}

// Turns a stored cost into the display currency: with a divisor of 200, a cost of 1000 shows as 5.
// A divisor of zero shows 0 instead of dividing by it.
QString frmActividBD::TextoPreco(double custo) const
{
    return ListaArtigosTexto::Moeda(DivisorMoeda != 0 ? custo / DivisorMoeda : 0);
}

// Collects all the records and prices first and touches the grid's rows only afterwards, so a read
// that fails midway leaves the earlier rows on the screen.
void frmActividBD::CarregaActividades()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The flags go back to what they were, not to false, because the load may run inside another
    // operation that has already set them.
    const bool grelha = ACarregarGrelha, lista = ACarregarLista;
    ACarregarGrelha = ACarregarLista = true;
    MSFG->setRedraw(false);
    // Declared outside the try so that the message about loops can wait until the grid is redrawn
    // and the wait cursor is gone.
    std::vector<MotorPrecos::Ciclo> ciclos;
    try {
        CarregaGrupos();
        MotorPrecos motor(DbBaseDados, TabelasOrcamento::Conjunto::Base, MotorPrecos::Leitura::Completa);
        // The same order as the records are addressed in: ties broken by ID.
        // A read-only price database of an older layout has no long texts.
        const bool textosLongos = DbBaseDados.hasField(QStringLiteral("Actividades"), QStringLiteral("TextoLongo"));
        // Selecting NULL for a missing field keeps five columns in the result, so the loop below
        // reads both layouts the same way.
        db::RowReader rs(DbBaseDados, QStringLiteral("SELECT ID, Grupo, Nome, Unidade, %1 FROM Actividades ORDER BY Grupo, Nome, ID")
                                          .arg(textosLongos ? QStringLiteral("TextoLongo") : QStringLiteral("NULL")));
        std::vector<std::array<QString, 4>> linhas;
        std::vector<double> precos;
        EsqueceLidos();
        m_textosLongos.clear();
        while (rs.next()) {
            const qint64 id = rs.toLong(0);
            if (!rs.value(4).isNull())
                m_textosLongos.emplace(id, rs.toText(4));
            // These are the raw values, not the texts shown: the group is kept as its ID although
            // the grid shows its name.
            GuardaLido(id, {{QStringLiteral("Grupo"), rs.value(1)}, {QStringLiteral("Nome"), rs.value(2)}, {QStringLiteral("Unidade"), rs.value(3)}});
            linhas.push_back({QString::number(id), NomeGrupo(rs.toLong(1)), rs.toText(2), rs.toText(3)});
            precos.push_back(motor.CustoActividade(id));
        }
        ciclos = motor.Ciclos();
        ui::FlexGridModel &m = MSFG->model();
        // Cutting the grid to its header first drops the old rows. The loop writes columns 0 to 3
        // and the price, so old text in the other columns would otherwise remain.
        MSFG->setRows(1);
        MSFG->setRows(1 + int(linhas.size()));
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            const int r = int(i) + 1;
            for (int c = 0; c < 4; ++c)
                m.setText(r, c, linhas[i][std::size_t(c)]);
            m.setText(r, ColPreco, TextoPreco(precos[i]));
        }
        NRegistos = int(linhas.size());
    } catch (const std::exception &e) {
        qWarning() << "frmActividBD: the activities could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    }
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    AjustaAlturas();
    MSFG->setRedraw(true);
    ACarregarGrelha = grelha;
    ACarregarLista = lista;
    QApplication::restoreOverrideCursor();
    // Stored loops have no price: the user is told which, and the list still shows.
    if (!ciclos.empty())
        MsgBoxCentrada::MostraMensagem(TextoAvisoCiclos(ciclos), MsgBoxCentrada::Aviso);
}

void frmActividBD::Actualizar()
{
    // The position must be taken before the load, which cuts the grid down to its header.
    const Posicao p = GuardaPosicao();
    CarregaActividades();
    RestauraPosicao(p);
    MSFG->setFocus(Qt::OtherFocusReason);
}

// Runs inside the command's transaction, so an error thrown for one row also undoes the rows
// written before it. A column other than group, name or unit is refused this way, as is a row
// without an ID.
void frmActividBD::GravaCampo(int linha, int coluna, const ValorEscrito &valor)
{
    const qint64 id = IdLinha(linha);
    const char *campo = coluna == ColGrupo ? "Grupo" : coluna == ColNome ? "Nome" : coluna == ColUnidade ? "Unidade" : nullptr;
    if (!campo || id == 0)
        throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("No activity in that cell."));
    db::Value v = coluna == ColGrupo ? ValorGrupo(valor.valor) : valor.valor;
    // A longer unit keeps its first five characters: "metros" is stored as "metro".
    if (coluna == ColUnidade)
        v = v.toText().left(5);
    // The undo step needs the record as it was, so it is read before GravaLido writes. When the
    // record is already gone no step is recorded, and GravaLido refuses the write.
    db::Recordset antes = DbBaseDados.openRecordset(QStringLiteral("SELECT * FROM Actividades WHERE ID = ?"), {id});
    if (!antes.eof())
        FuncoesPublicas::RegistarAnular(DbBaseDados.path(), QStringLiteral("Actividades"), antes, objectName(), linha, coluna,
                                        MSFG->TextMatrix(linha, coluna));
    GravaLido(QStringLiteral("Actividades"), id, coluna, {{QLatin1String(campo), v}});
}

void frmActividBD::Inserir_Click()
{
    if (!VerificaAdministrador())
        return;
    const qint64 grupo = GrupoParaNovaLinha(QStringLiteral("Actividades"));
    if (grupo == 0)
        return;
    DbBaseDados.execute(db::NewRecord{}, QStringLiteral("INSERT INTO Actividades (Grupo, Nome, Unidade) VALUES (?, ' ', ' ')"), {grupo});
    // Must directly follow the insert, before another one can replace the last ID.
    const qint64 id = DbBaseDados.lastInsertId();
    // The texts follow the column order. A new activity has no composition yet, hence the price of
    // 0.
    MostraNovaLinha({QString::number(id), NomeGrupo(grupo), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("0"),
                     QStringLiteral("0"), QStringLiteral("0")});
}

// The count looks at the side of the part, Actividade2: an activity that holds others but is held
// by none is removed without the question.
void frmActividBD::Remover_Click()
{
    // In use: another activity holds it in its composition (asked first).
    RemoveLinhaActual(QStringLiteral("Actividades"), QStringLiteral("SELECT COUNT(*) FROM ActvActv WHERE Actividade2 = ?"),
                      1038);
}

// Names the direct holders only: when A holds B and B holds C, the row of C gives B and not A.
void frmActividBD::utilizacao()
{
    MostraUtilizacao(QStringLiteral("SELECT T1.Nome FROM ActvActv T0 INNER JOIN Actividades T1 ON T0.Actividade1 = T1.ID "
                                    "WHERE T0.Actividade2 = ? ORDER BY T1.Grupo, T1.Nome, T1.ID"));
}

void frmActividBD::MSFG_DblClick()
{
    namespace tw = ui::twips;
    if (!TemLinhas())
        return;
    const int linha = MSFG->Row();
    const qint64 id = IdLinha(linha);
    if (id == 0 || !WindowRegistry::isRegistered(QStringLiteral("frmActvRec")))
        return;
    double preco = 0;
    try {
        std::unique_ptr<ChildWindow> editor(WindowRegistry::create(QStringLiteral("frmActvRec")));
        if (!editor)
            return;
        // The unique_ptr owns the editor. If closing deleted it too, PrecoTotal would be read from
        // a destroyed window, which would then be deleted twice.
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        editor->setProperty("NumeroActividadeSeleccionada", id);
        editor->setProperty("ActividadeDeOrcamento", false);
        editor->setProperty("NomeBase", CaminhoBaseDados);
        // Centres an area of 8130 by 3930 twips over this window: with a width of 12130 and a left
        // of 1000, the result is 2000 + 1000 = 3000.
        editor->setProperty("estaLeft", (tw::width(*this) - 8130) / 2 + tw::left(*this));
        editor->setProperty("estaTop", (tw::height(*this) - 3930) / 2 + tw::top(*this));
        editor->setWindowTitle(MSFG->TextMatrix(linha, ColNome));
        ui::dialogHost().runModal(*editor);
        preco = editor->property("PrecoTotal").toDouble();
    } catch (const std::exception &e) {
        MostraFalha(e);
        return;
    }
    // The price is written after the reload, which would overwrite it, and the row is found again
    // by ID because the reload may have moved it. Without the reload, activities that hold this
    // one keep the price they show until the next load.
    if (ActualizacaoAutomatica)
        Actualizar();
    // The editor's price is already in the display currency.
    for (int r = 1; r < MSFG->Rows(); ++r)
        if (IdLinha(r) == id)
            MSFG->setTextMatrix(r, ColPreco, ListaArtigosTexto::Moeda(preco));
    MSFG->setFocus(Qt::OtherFocusReason);
}

void frmActividBD::Copiar()
{
    ListaBaseDados::Copiar();
    // Dropped on every copy, so that a composition copied earlier cannot be pasted after a later
    // copy of plain text.
    m_copia.reset();
    if (ColunaCopiada != ColPreco && ColunaCopiada != ColOculta6)
        return;
    const qint64 id = IdLinha(LinhaCopiada);
    if (id == 0)
        return;
    // A snapshot by ID: what the activity holds now, whatever happens to its row later.
    try {
        // Filled as a local and moved to m_copia only once both reads are done, so a failure
        // leaves no half copy behind.
        ComposicaoCopiada c;
        c.actividade = id;
        db::Recordset actv = DbBaseDados.openRecordset(
            QStringLiteral("SELECT Actividade2, QuantidadeActividade FROM ActvActv WHERE Actividade1 = ? ORDER BY ID"), {id});
        for (; !actv.eof(); actv.moveNext())
            c.actividades.emplace_back(actv.value(0).toLong(), actv.value(1).toDouble());
        db::Recordset rec = DbBaseDados.openRecordset(
            QStringLiteral("SELECT Recurso, QuantidadeRecurso FROM ActvRecursos WHERE Actividade = ? ORDER BY ID"), {id});
        for (; !rec.eof(); rec.moveNext())
            c.recursos.emplace_back(rec.value(0).toLong(), rec.value(1).toDouble());
        m_copia = std::move(c);
    } catch (const std::exception &e) {
        MostraFalha(e);
    }
}

// Pastes only into the column the copy came from. ColunaCopiada starts at -1, so nothing happens
// before the first copy.
void frmActividBD::colar()
{
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    if (!TemLinhas() || coluna != ColunaCopiada)
        return;
    if (coluna == ColPreco || coluna == ColOculta6) {
        ColaComposicao(linha);
        return;
    }
    if (coluna >= ColGrupo && coluna <= ColUnidade)
        ListaBaseDados::colar();
}

// Replaces the target's whole composition with the copied one; nothing is merged. Pasting onto the
// activity the copy came from does nothing.
void frmActividBD::ColaComposicao(int linha)
{
    const qint64 destino = IdLinha(linha);
    if (!m_copia || destino == 0 || destino == m_copia->actividade)
        return;
    if (!VerificaAdministrador())
        return;
    MotorPrecos motor(DbBaseDados, TabelasOrcamento::Conjunto::Base);
    // Keeps loops out of the file: if the copy holds D and D already leads to the target, directly
    // or through another activity, the paste would close the circle. The first such part stops the
    // paste before anything is written.
    for (const auto &[d, quantidade] : m_copia->actividades) {
        int texto = 0;
        if (d == destino)
            texto = 1042;
        else if (motor.LigaDirectamente(d, destino))
            texto = 1049;
        else if (motor.AlcancaPorOutra(d, destino))
            texto = 1050;
        if (texto) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(texto), MsgBoxCentrada::Aviso);
            return;
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    double custo = 0;
    try {
        // The checks, deletes and inserts share one transaction, so the old composition is not
        // lost when a later insert fails.
        db::Transaction t(DbBaseDados);
        // Every part of the copy must still be there: a partial composition is never pasted.
        for (const auto &[d, q] : m_copia->actividades)
            if (DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM Actividades WHERE ID = ?"), {d}).toLong() == 0)
                throw std::out_of_range("an activity of the copy is gone");
        for (const auto &[r, q] : m_copia->recursos)
            if (DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos WHERE ID = ?"), {r}).toLong() == 0)
                throw std::out_of_range("a resource of the copy is gone");
        DbBaseDados.execute(db::Replacement::batch("an activity's composition pasted from a copy"), QStringLiteral("DELETE FROM ActvActv WHERE Actividade1 = ?"), {destino});
        DbBaseDados.execute(db::Replacement::batch("an activity's composition pasted from a copy"), QStringLiteral("DELETE FROM ActvRecursos WHERE Actividade = ?"), {destino});
        for (const auto &[d, q] : m_copia->actividades)
            DbBaseDados.execute(db::NewRecord{},
                QStringLiteral("INSERT INTO ActvActv (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, ?)"),
                {destino, d, q});
        for (const auto &[r, q] : m_copia->recursos)
            DbBaseDados.execute(db::NewRecord{},
                QStringLiteral("INSERT INTO ActvRecursos (Actividade, Recurso, QuantidadeRecurso) VALUES (?, ?, ?)"),
                {destino, r, q});
        t.commit();
        // A new engine prices the target, because the one above was built before the composition
        // changed.
        custo = MotorPrecos(DbBaseDados, TabelasOrcamento::Conjunto::Base).CustoActividade(destino);
    } catch (const std::out_of_range &) {
        // A missing part has its own exception type so that it gets its own message instead of the
        // general failure and reload. The wait cursor goes first, since the message waits for the
        // user.
        QApplication::restoreOverrideCursor();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoComposicaoDesaparecida), MsgBoxCentrada::Aviso);
        return;
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        MostraFalha(e);
        return;
    }
    QApplication::restoreOverrideCursor();
    // Only the target's row is updated, and a cost of zero shows as a blank.
    MSFG->setTextMatrix(linha, ColPreco, custo != 0 ? TextoPreco(custo) : QStringLiteral(" "));
}

QString frmActividBD::ContextoMenu() const
{
    return QStringLiteral("Atividades");
}

// The base class takes "editar" as editing the cell, so "editartexto" is passed on under that word
// and the other keywords go through unchanged.
void frmActividBD::ExecutaMenu(const QString &palavra)
{
    // Here "editar" is the composition and "editartexto" the cell.
    if (palavra == QLatin1String("editar"))
        MSFG_DblClick();
    else
        ListaBaseDados::ExecutaMenu(palavra == QLatin1String("editartexto") ? QStringLiteral("editar") : palavra);
}
