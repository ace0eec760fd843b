/*
 * Writes the lines of a pasted text down one column of a database table. Linhas cuts the text into
 * values, the frmColarCampo dialog lets the user pick the table and field from the lists that
 * Tabelas and Campos read from the schema, and ColaLinhas writes one value per record in ID order,
 * inside a single transaction.
 */
#include "app/rights/AutorizacoesColarCampo.h"

#include "common/Linguagens2.h"
#include "firm/BaseConfiguracao.h"
#include "platform/db/Recordset.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace AutorizacoesColar {

QStringList Linhas(const QString &texto)
{
    // The \r\n pair has to come first, or a Windows line end would count as two breaks and put an
    // empty line between the values.
    static const QRegularExpression quebra(QStringLiteral("\\r\\n|\\n|\\r"));
    // A single line with no break gives an empty list, not a list of one.
    if (!texto.contains(quebra))
        return {};
    QStringList linhas = texto.split(quebra);
    // The break that ends the last line leaves an empty item: "a\r\nb\r\n" splits into three and
    // becomes a and b. Just one is dropped, so further blank lines stay as values.
    if (!linhas.isEmpty() && linhas.constLast().isEmpty())
        linhas.removeLast();
    for (QString &linha : linhas)
        linha = linha.trimmed();
    return linhas;
}

QStringList Tabelas(db::Database &base)
{
    QStringList tabelas = base.tableNames();
    tabelas.sort(Qt::CaseInsensitive);
    return tabelas;
}

QStringList Campos(db::Database &base, const QString &tabela)
{
    QStringList campos;
    const std::optional<db::TableDef> def = base.tableDef(tabela);
    if (!def)
        return campos;
    // Counter fields and ID are left out, as ColaLinhas finds and orders the records by ID.
    for (const db::FieldDef &campo : def->fields)
        if (campo.type != db::FieldType::Counter && campo.name.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
            campos.append(campo.name);
    return campos;
}

// Line n goes to the nth record by ID; spare lines or spare records are left alone. Five lines on
// three records write three and return 3.
int ColaLinhas(db::Database &base, const QString &tabela, const QString &campo, const QStringList &linhas)
{
    // Names reach the SQL text only once the schema has them.
    const QString tabelaSql = base.quotedTable(tabela);
    const QString campoSql = base.quotedField(tabela, campo);
    const QString chaveSql = base.quotedField(tabela, QStringLiteral("ID"));
    const std::optional<db::TableDef> def = base.tableDef(tabela);
    const db::FieldDef *campoDef = def ? def->field(base.findField(tabela, campo)) : nullptr;
    const db::FieldType tipo = campoDef ? campoDef->type : db::FieldType::Text;

    db::Recordset registos = base.openRecordset(QStringLiteral("SELECT ") + chaveSql + QStringLiteral(" FROM ") + tabelaSql
                                                + QStringLiteral(" ORDER BY ") + chaveSql);
    db::Transaction transaccao(base);
    int escritos = 0;
    for (; !registos.eof() && escritos < linhas.size(); registos.moveNext()) {
        const std::optional<db::Value> valor = BaseConfiguracao::ValorDoTexto(tipo, linhas.at(escritos));
        // One line that does not convert abandons the whole paste, since the throw leaves before
        // the commit below.
        if (!valor)
            throw db::DbError(db::ErrorCode::WrongType, QStringLiteral("a pasted line is not a value of the field"), campo);
        base.execute(db::Replacement::batch("a pasted column of values"), QStringLiteral("UPDATE ") + tabelaSql + QStringLiteral(" SET ") + campoSql + QStringLiteral(" = ? WHERE ")
                         + chaveSql + QStringLiteral(" = ?"),
                     {*valor, registos.value(0)});
        ++escritos;
    }
    transaccao.commit();
    return escritos;
}

} // namespace AutorizacoesColar

frmColarCampo::frmColarCampo(db::Database &base, QWidget *parent)
    : QDialog(parent)
    , m_base(base)
{
    setObjectName(QStringLiteral("frmColarCampo"));
    setWindowTitle(Linguagens2::Traduz(16754));
    Label1 = new QLabel(Linguagens2::Traduz(5149), this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo1->addItems(AutorizacoesColar::Tabelas(m_base));

    auto *botoes = new QDialogButtonBox(this);
    botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    botoes->addButton(Linguagens2::Traduz(220), QDialogButtonBox::RejectRole);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Combo1);
    layout->addWidget(Combo2);
    layout->addWidget(botoes);
    // The signal was connected after Combo1 was filled, so the fields of the first table are
    // loaded by this call.
    Combo1_Click();
}

void frmColarCampo::Combo1_Click()
{
    // Cleared first, so with no table chosen Combo2 stays empty and campo() returns an empty
    // string.
    Combo2->clear();
    if (Combo1->currentIndex() >= 0)
        Combo2->addItems(AutorizacoesColar::Campos(m_base, Combo1->currentText()));
}

QString frmColarCampo::tabela() const
{
    return Combo1->currentText();
}

QString frmColarCampo::campo() const
{
    return Combo2->currentText();
}
