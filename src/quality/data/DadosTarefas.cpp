/*
 * Turns the rows of the task tables into values and back: the definitions in one file, their
 * monthly done marks in another. Both stores learn the names of the twelve month fields while they
 * are constructed and reach the months through those names afterwards. ListaDe and AnoDe build
 * their statement first and hand it to the constructor, which announces it before the table is
 * looked at; Lista and Ano then ask the same statement. The two files meet in DefineMes, which
 * checks the definition in one before it writes the mark in the other.
 */
#include "quality/data/DadosTarefas.h"

#include "platform/db/Recordset.h"

namespace DadosTarefas {

namespace {

using EsquemaQualidade::Ficheiro;

// Reads the twelve flags named by campos from the current row; a Null flag is no month.
Meses leMeses(const db::Recordset &rs, const EsquemaQualidade::CamposMeses &campos)
{
    Meses m{};
    for (size_t i = 0; i < 12; ++i) {
        const db::Value v = rs.value(campos[i]);
        m[i] = !v.isNull() && v.toBool();
    }
    return m;
}

Definicao leDefinicao(const db::Recordset &rs, const EsquemaQualidade::CamposMeses &campos)
{
    Definicao d;
    d.id = rs.value(QStringLiteral("Id")).toLong();
    d.processo = rs.value(QStringLiteral("processo")).toText();
    d.ordem = rs.value(QStringLiteral("ordem")).toLong();
    d.responsavel = rs.value(QStringLiteral("responsavel")).toText();
    d.nome = rs.value(QStringLiteral("nome")).toText();
    d.acao = rs.value(QStringLiteral("acao")).toText();
    d.registo = rs.value(QStringLiteral("registo")).toText();
    d.arquivo = rs.value(QStringLiteral("arquivo")).toText();
    d.cadencia = rs.value(QStringLiteral("cadencia")).toText();
    d.meses = leMeses(rs, campos);
    return d;
}

// The fields of a definition by name, with their values; the months under their stored names.
EsquemaQualidade::Campos campos(const Definicao &d, const EsquemaQualidade::CamposMeses &meses)
{
    // The Id is left out because the file gives it. ActualizaLinha compares two of these lists
    // position by position, so both must come from here with the same meses.
    EsquemaQualidade::Campos c = {
        {QStringLiteral("processo"), d.processo}, {QStringLiteral("ordem"), d.ordem},
        {QStringLiteral("responsavel"), d.responsavel}, {QStringLiteral("nome"), d.nome},
        {QStringLiteral("acao"), d.acao}, {QStringLiteral("registo"), d.registo},
        {QStringLiteral("arquivo"), d.arquivo}, {QStringLiteral("cadencia"), d.cadencia}};
    for (size_t i = 0; i < 12; ++i)
        c.emplace_back(meses[i], d.meses[i]);
    return c;
}

QString selecao(const QString &tabela) { return QStringLiteral("SELECT * FROM %1").arg(tabela); }

// Shared by ListaDe and Lista, so that the read said ahead and the one run later have the same
// text. Id settles the order of tasks with equal processo and ordem.
db::AheadRead leituraLista(Vista vista)
{
    return {selecao(EsquemaQualidade::NomeTabela(vista)) + QStringLiteral(" ORDER BY processo, ordem, Id"), {}};
}

// The order by ID matters: Ano keeps the first row it meets for a key, so the lowest ID wins.
db::AheadRead leituraAno(Vista vista, int ano)
{
    return {QStringLiteral("SELECT * FROM %1 WHERE ano = ? ORDER BY ID").arg(EsquemaQualidade::NomeTabela(vista)), {ano}};
}

// The months' fields, from the table's description; a read said ahead of it comes, on a server,
// in the exchange that tells a session new to the file its tables.
EsquemaQualidade::CamposMeses mesesTabela(db::Database &ficheiro, Ficheiro qual, Vista vista, const db::AheadRead *primeira)
{
    // Has to precede Meses, whose tableDef call is the first look at the table; null when no read
    // is known beforehand.
    if (primeira)
        ficheiro.readAhead({*primeira});
    return EsquemaQualidade::Meses(ficheiro, qual, vista);
}

} // namespace

QString CodigoObra(QString codigo)
{
    while (codigo.endsWith(QLatin1Char(' ')))
        codigo.chop(1);
    return codigo;
}

Definicao Nova(Vista vista)
{
    Definicao d;
    if (vista == Vista::Obras) {
        d.processo = QStringLiteral("PR02");
        d.responsavel = QStringLiteral("Diretor de Obra");
    }
    return d;
}

// ---- Definitions ------------------------------------------------------------------------------

Definicoes::Definicoes(const QString &pastaControlo, Vista vista) : Definicoes(pastaControlo, vista, nullptr) {}

// m_ficheiro must stay declared before m_meses, because members are built in that order and the
// months are read through the open file. A table of another layout throws here, so no store exists
// without its month fields.
Definicoes::Definicoes(const QString &pastaControlo, Vista vista, const db::AheadRead *primeira)
    : m_ficheiro(EsquemaQualidade::Abre(Ficheiro::Tarefas, pastaControlo)), m_vista(vista),
      m_meses(mesesTabela(m_ficheiro, Ficheiro::Tarefas, vista, primeira))
{
}

std::vector<Definicao> Definicoes::ListaDe(const QString &pastaControlo, Vista vista)
{
    const db::AheadRead lista = leituraLista(vista);
    return Definicoes(pastaControlo, vista, &lista).Lista();
}

bool Definicoes::soLeitura() const { return m_ficheiro.isReadOnly(); }

std::vector<Definicao> Definicoes::Lista()
{
    std::vector<Definicao> lista;
    const db::AheadRead leitura = leituraLista(m_vista);
    db::Recordset rs = m_ficheiro.openRecordset(leitura.sql, leitura.params);
    for (; !rs.eof(); rs.moveNext())
        lista.push_back(leDefinicao(rs, m_meses));
    return lista;
}

std::optional<Definicao> Definicoes::Le(qint64 id)
{
    db::Recordset rs = m_ficheiro.openRecordset(selecao(EsquemaQualidade::NomeTabela(m_vista)) + QStringLiteral(" WHERE Id = ?"), {id});
    if (rs.eof())
        return std::nullopt;
    return leDefinicao(rs, m_meses);
}

qint64 Definicoes::Insere(const Definicao &d)
{
    return EsquemaQualidade::InsereLinha(m_ficheiro, EsquemaQualidade::NomeTabela(m_vista), campos(d, m_meses));
}

db::SaveResult Definicoes::Actualiza(const Definicao &antes, const Definicao &depois)
{
    return EsquemaQualidade::ActualizaLinha(m_ficheiro, EsquemaQualidade::NomeTabela(m_vista), antes.id, campos(antes, m_meses),
                                         campos(depois, m_meses));
}

// False when no row had this Id any more. The task's marks lie in the other file and stay there,
// which is why DefineMes asks for the definition first.
bool Definicoes::Elimina(qint64 id)
{
    return m_ficheiro.execute(db::ConfirmedDelete{QStringLiteral("Id")}, QStringLiteral("DELETE FROM %1 WHERE Id = ?").arg(EsquemaQualidade::NomeTabela(m_vista)), {id}) > 0;
}

// ---- Done marks -------------------------------------------------------------------------------

Marcas::Marcas(const QString &pastaControlo, Vista vista) : Marcas(pastaControlo, vista, nullptr) {}

// The folder is kept because DefineMes opens the definitions of the same folder.
Marcas::Marcas(const QString &pastaControlo, Vista vista, const db::AheadRead *primeira)
    : m_pasta(pastaControlo), m_ficheiro(EsquemaQualidade::Abre(Ficheiro::TarefasUtil, pastaControlo)), m_vista(vista),
      m_meses(mesesTabela(m_ficheiro, Ficheiro::TarefasUtil, vista, primeira))
{
}

std::map<std::pair<qint64, QString>, Meses> Marcas::AnoDe(const QString &pastaControlo, Vista vista, int ano)
{
    const db::AheadRead marcas = leituraAno(vista, ano);
    return Marcas(pastaControlo, vista, &marcas).Ano(ano);
}

bool Marcas::soLeitura() const { return m_ficheiro.isReadOnly(); }

std::map<std::pair<qint64, QString>, Meses> Marcas::Ano(int ano)
{
    std::map<std::pair<qint64, QString>, Meses> marcas;
    const bool obras = m_vista == Vista::Obras;
    const db::AheadRead leitura = leituraAno(m_vista, ano);
    db::Recordset rs = m_ficheiro.openRecordset(leitura.sql, leitura.params);
    for (; !rs.eof(); rs.moveNext()) {
        QString obra;
        if (obras)
            obra = CodigoObra(rs.value(QStringLiteral("obra")).toText());
        // try_emplace leaves an existing key alone. Rows of task 7 with "A12" and "A12 " meet
        // under one key, and the lower ID keeps it, the same row primeira would find.
        marcas.try_emplace({rs.value(QStringLiteral("IDTarefa")).toLong(), obra}, leMeses(rs, m_meses));
    }
    return marcas;
}

// Answers the row's ID with its months; obra counts only for Vista::Obras. Both sides of the
// comparison lose their trailing blanks, so an older row stored as "A12 " is found for "A12".
std::optional<std::pair<qint64, Meses>> Marcas::primeira(qint64 idTarefa, int ano, const QString &obra)
{
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE IDTarefa = ? AND ano = ?").arg(EsquemaQualidade::NomeTabela(m_vista));
    db::Params p = {idTarefa, ano};
    if (m_vista == Vista::Obras) {
        sql += QStringLiteral(" AND rtrim(obra) = ?");
        p.push_back(CodigoObra(obra));
    }
    db::Recordset rs = m_ficheiro.openRecordset(sql + QStringLiteral(" ORDER BY ID LIMIT 1"), p);
    if (rs.eof())
        return std::nullopt;
    return std::make_pair(rs.value(QStringLiteral("ID")).toLong(), leMeses(rs, m_meses));
}

Meses Marcas::Le(qint64 idTarefa, int ano, const QString &obra)
{
    const auto linha = primeira(idTarefa, ano, obra);
    // No row and a row without marks read the same: twelve times false.
    return linha ? linha->second : Meses{};
}

namespace {

// Runs before mes - 1 becomes an index: month 0 would wrap to a huge size_t, and std::array does
// not check its [].
void exigeMes(int mes)
{
    if (mes < 1 || mes > 12)
        throw std::out_of_range("month out of range");
}

} // namespace

MarcaMes Marcas::LeMes(qint64 idTarefa, int ano, const QString &obra, int mes)
{
    exigeMes(mes);
    return {idTarefa, ano, CodigoObra(obra), mes, Le(idTarefa, ano, obra)[size_t(mes - 1)]};
}

db::SaveResult Marcas::DefineMes(const MarcaMes &lida, bool feito)
{
    exigeMes(lida.mes);
    const QString tabela = EsquemaQualidade::NomeTabela(m_vista);
    // The definitions are held read until the mark is stored, so that the task cannot be deleted
    // in between.
    db::Database definicoes = EsquemaQualidade::Abre(Ficheiro::Tarefas, m_pasta);
    db::ReadTransaction leitura(definicoes);
    if (definicoes.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id = ?").arg(definicoes.quotedTable(tabela)), {lida.idTarefa})
            .toLong()
        == 0) {
        db::SaveResult gone;
        gone.outcome = db::SaveResult::Outcome::Gone;
        return gone;
    }
    const QString campo = m_meses[size_t(lida.mes - 1)];
    // Finding and creating under one write lock: two users marking a task's first month at once
    // share one row.
    db::Transaction t(m_ficheiro);
    db::SaveResult r;
    if (const auto linha = primeira(lida.idTarefa, lida.ano, lida.obra)) {
        // The row gives only its ID; the old value is the one in lida, so that the save measures
        // the change against what the window saw and not against what primeira has just read.
        db::LoadedRecord marca = db::LoadedRecord::fromRead(tabela, QStringLiteral("ID"), linha->first, {{campo, lida.feito}});
        marca.set(campo, feito);
        r = marca.save(m_ficheiro);
    } else {
        // The first mark of a task's year: the other eleven months are not named and take the
        // file's default, which is false in tables laid out by EsquemaQualidade.
        db::LoadedRecord nova = db::LoadedRecord::fresh(tabela);
        nova.set(QStringLiteral("IDTarefa"), lida.idTarefa);
        nova.set(QStringLiteral("ano"), lida.ano);
        if (m_vista == Vista::Obras)
            nova.set(QStringLiteral("obra"), CodigoObra(lida.obra));
        nova.set(campo, feito);
        r = nova.save(m_ficheiro);
    }
    if (r.saved())
        t.commit();
    return r;
}

} // namespace DadosTarefas
