#pragma once

class TRestr;
class TVarList;

// An optimum found without CBC: every combination of the 0/1 variables is
// fixed exactly and the remaining problem solved with CLP, other integer
// variables by a plain depth-first branch and bound. Slow, but with the
// binaries at exact 0 or 1 no big-M row can be satisfied by a fraction.
class OraculoEnumeracao {
public:
  struct Resposta {
    bool viavel = false;
    double objetivo = 0;
  };

  static Resposta Resolver(const TRestr &restr, const TVarList &vars);
};
