#pragma once

#include "common/ChildWindow.h"

#include <QUrl>

class CommandB;
class QLabel;
class QLineEdit;

// A supplier the outside commercial program does not know yet: its data is typed and checked
// here (required boxes, a numeric postal code, a taxpayer number no supplier holds), then shown
// as the record to create in that program, whose tables are only read here. Two buttons look the
// firm up on the web.
class frmControleNovoFornecedor final : public ChildWindow
{
    Q_OBJECT

public:
    explicit frmControleNovoFornecedor(QWidget *parent = nullptr);

    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr,
              *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr, *Text10 = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;
    CommandB *pesquisagoogle = nullptr;
    CommandB *UserControl11 = nullptr;

    void Ok_Click();
    void Cancelar_Click();
    void pesquisagoogle_Click();
    void UserControl11_Click();

    // The two web searches: the typed name with "nif" on the search engine, and the public
    // registry's search page; the hosts are settings. Empty when a host is not usable.
    QUrl EnderecoPesquisa() const;
    static QUrl EnderecoRegisto();

private:
    void AbreEndereco(const QUrl &endereco, const QString &chave);
};
