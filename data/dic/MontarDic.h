#pragma once

class TNDBDic;

// Describes the program's database in Dic: tables and their columns, keys
// and unique constraints.
void MontarDic(TNDBDic& Dic);
