# bash completion for periconf
_periconf() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  local words=() i command="" action=""
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      --*) ;;
      *) words+=("${COMP_WORDS[i]}") ;;
    esac
  done
  command=${words[0]-}
  action=${words[1]-}
  case $prev in
    --direction) COMPREPLY=($(compgen -W "left right" -- "$cur")); return ;;
    --brightness|--speed|--colour|--color) return ;;
  esac
  if [[ $cur == --* ]]; then
    local options="--json --help"
    case $command in
      light) options+=" --brightness --speed --colour --direction" ;;
      dpi) options+=" --colour" ;;
      reset) options+=" --yes" ;;
    esac
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return
  fi
  case ${#words[@]} in
    0) COMPREPLY=($(compgen -W "devices status profile dpi rate debounce light button macro reset wake" -- "$cur")) ;;
    1)
      case $command in
        profile) COMPREPLY=($(compgen -W "list switch export import" -- "$cur")) ;;
        dpi) COMPREPLY=($(compgen -W "show set select" -- "$cur")) ;;
        rate) COMPREPLY=($(compgen -W "125 250 500 1000" -- "$cur")) ;;
        light) COMPREPLY=($(compgen -W "static breathing neon wave zones flash reactive marquee lights-off" -- "$cur")) ;;
        button) COMPREPLY=($(compgen -W "left right middle back forward dpi-up dpi-down" -- "$cur")) ;;
        macro) COMPREPLY=($(compgen -W "list import export delete" -- "$cur")) ;;
        wake) COMPREPLY=($(compgen -W "move-to-wake click-to-wake" -- "$cur")) ;;
      esac
      ;;
    2)
      case "$command $action" in
        "profile switch") COMPREPLY=($(compgen -W "1 2 3" -- "$cur")) ;;
        "dpi set"|"dpi select") COMPREPLY=($(compgen -W "1 2 3 4 5 6" -- "$cur")) ;;
        "profile export"|"profile import"|"macro import") COMPREPLY=($(compgen -f -- "$cur")) ;;
        "button "*)
          COMPREPLY=($(compgen -W "left-click right-click middle-click back forward dpi-up dpi-down dpi-cycle
            sniper-dpi default key: media: macro: shortcut:" -- "$cur"))
          [[ ${COMPREPLY[0]-} == *: ]] && compopt -o nospace
          ;;
      esac
      ;;
    3) [[ "$command $action" == "macro export" ]] && COMPREPLY=($(compgen -f -- "$cur")) ;;
  esac
}
complete -F _periconf periconf
