#pragma once

#include "common/ChildWindow.h"
#include "costcontrol/data/Adiantamentos.h"

#include <QDateTime>

#include <optional>

class CommandB;
namespace db {
class Database;
}
class QLabel;
class QRadioButton;

// Whether one client document of a site is an advance payment. The opener sets the document
// (number, type, client, site, amount as listed, date) and runs it modally. It opens on what the
// site's credits make of the document: its mark, or, with none yet, whether a line of it names an
// advance; "Sair" records the answer, "Não" as well, in one transaction and closes; the close box
// writes nothing. A new row takes the amount signed as the advance check records one.
class frmControle6 final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(qlonglong fatura MEMBER fatura)
    Q_PROPERTY(QString tipofatura MEMBER tipofatura)
    Q_PROPERTY(QString cliente MEMBER cliente)
    Q_PROPERTY(QString obra MEMBER obra)
    Q_PROPERTY(double valor MEMBER valor)
    Q_PROPERTY(QDateTime data MEMBER data)

public:
    explicit frmControle6(QWidget *parent = nullptr);

    qlonglong fatura = 0;
    QString tipofatura;
    QString cliente;
    QString obra;
    double valor = 0;
    QDateTime data;

    QLabel *Label1 = nullptr;
    QRadioButton *Option1 = nullptr; // "Sim"
    QRadioButton *Option2 = nullptr; // "Não"
    CommandB *Command1 = nullptr;    // "Sair"

    void Command1_Click();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void Form_Load();
    bool AdiantamentoNosCreditos(const db::Database &base);
    bool m_carregada = false;
    Adiantamentos::Marca m_lida; // the mark as read and shown, which "Sair" compares with
};
