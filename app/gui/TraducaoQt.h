#pragma once

class QCoreApplication;

// Qt's own texts (standard buttons, the colour and file pickers) in
// Brazilian Portuguese, whatever the system language: the program speaks
// only Portuguese.
class TraducaoQt {
public:
    // False when the translation is not installed; Qt then keeps English.
    static bool instalar(QCoreApplication& app);
};
