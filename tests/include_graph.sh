#!/bin/sh
# The include graph the libraries keep: a subsystem folder reaches into another only for a window,
# dialog or printed report it opens (what two of them share lives in model or sheets); the draw
# screen reaches into the entry folder only for the dialogs it opens, the run screen into it only
# for the carry-over list, back-number and validation dialogs, and the shared sheets know no screen. Show
# accounting stands below the screens: it knows none of their folders, and the Show Entry screen
# reaches into it only for the Fees & Payments tab it shows.   include_graph.sh SOURCE_DIR
src="${1:?source folder}/src"
status=0
for d in draw sheets accounts entry; do
  [ -d "$src/$d" ] || { echo "no folder $src/$d"; exit 1; }
done

draw=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"entry/' "$src/draw" |
       grep -vE '"entry/(dlgValidateUpdate|dlgValidateUpdateLogic|dlgCarryOverList)\.h"')
if [ -n "$draw" ]; then
  echo "src/draw includes src/entry beyond the validation and carry-over list dialogs:"
  echo "$draw"
  status=1
fi

run=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(entry|draw)/' "$src/run" 2>/dev/null |
       grep -vE '"entry/(dlgBackNo|dlgCarryOverList|dlgValidateUpdate)\.h"')
if [ -n "$run" ]; then
  echo "src/run includes src/entry or src/draw beyond the back-number, carry-over list and validation dialogs:"
  echo "$run"
  status=1
fi

sheets=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(entry|draw|setup|members|app)/' "$src/sheets")
if [ -n "$sheets" ]; then
  echo "src/sheets includes a screen folder:"
  echo "$sheets"
  status=1
fi

accounts=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(entry|draw|run|roping|results|setup|config|reports|association|app)/' "$src/accounts")
if [ -n "$accounts" ]; then
  echo "src/accounts includes a screen folder:"
  echo "$accounts"
  status=1
fi

tab=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"accounts/' "$src" --include='*.h' --include='*.cpp' |
      grep -v "^$src/accounts/" | grep -vE "^$src/entry/[^:]*:[0-9]+:.*\"accounts/(frmShowEntryAccounts|frmShowEntryStalls)\.h\"")
if [ -n "$tab" ]; then
  echo "src/accounts is included beyond the Show Entry screen's Fees & Payments tab:"
  echo "$tab"
  status=1
fi

# Sideways: a subsystem folder includes of another only a window, dialog or printed report (not
# its logic), or the requests of the member quick-add dialogs that the entry and ride-in screens open.
subsystems="setup members entry accounts draw run results roping reports association config"
window='"[a-z]+/(frm|dlg|rpt)[A-Za-z0-9]*\.h"'
for d in $subsystems; do
  others=$(echo $subsystems | tr ' ' '\n' | grep -vx "$d" | paste -sd'|' -)
  into=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($others)/" "$src/$d")
  side=$( (printf '%s\n' "$into" | grep -vE "$window"; printf '%s\n' "$into" | grep -E "$window" | grep -E 'Logic\.h"') |
         grep -vE '"members/(dlgAddMemberLogic|dlgAddRatingLogic)\.h"' | grep -v '^$')
  if [ -n "$side" ]; then
    echo "src/$d includes another subsystem's logic or rules:"
    echo "$side"
    status=1
  fi
done

# Floors: platform, core, model and sheets include nothing of a floor above their own.
for d in platform core model sheets; do
  case $d in
    platform) above="core model sheets $subsystems app" ;;
    core) above="model sheets $subsystems app" ;;
    model) above="sheets $subsystems app" ;;
    sheets) above="$subsystems app" ;;
  esac
  up=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($(echo $above | tr ' ' '|'))/" "$src/$d")
  if [ -n "$up" ]; then
    echo "src/$d includes a floor above its own:"
    echo "$up"
    status=1
  fi
done

exit $status
