#!/usr/bin/env bash
# Both programs import only DLLs that come with Windows 10 and 11: nothing of Qt, MinGW's
# runtime or the picture libraries beside them.
#   imports_test.sh PROGRAM.exe...
set -u
# Windows' own: the core API sets and the system libraries Qt's Windows platform uses.
allowed='^(api-ms-win-[a-z0-9-]+|kernel32|user32|gdi32|gdiplus|advapi32|shell32|shlwapi|ole32|oleaut32|uuid|comdlg32|comctl32|imm32|winmm|ws2_32|version|dwmapi|uxtheme|userenv|netapi32|mpr|winspool\.drv|d3d9|d3d11|d3d12|dxgi|dcomp|wtsapi32|setupapi|msvcrt|ucrtbase|bcrypt|crypt32|secur32|ntdll|authz|shcore|rpcrt4|usp10|dwrite|d2d1|propsys|cfgmgr32|powrprof|iphlpapi|dnsapi|ncrypt|wintrust|normaliz)(\.dll)?$'
status=0
for program in "$@"; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
  echo "$(basename "$program"): $(echo $dlls)"
  while read -r dll; do
    [ -z "$dll" ] && continue
    if ! grep -Eq "$allowed" <<<"$dll"; then
      echo "FAIL: $(basename "$program") imports $dll"
      status=1
    fi
  done <<<"$dlls"
done
exit $status
