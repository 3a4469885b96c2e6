# The layers of the program, each a folder: every target defined in a layer's
# folder (or below it) belongs to that layer. A layer may link the layers
# before it in the order; a side layer stands on one layer of the order and
# may be linked from one layer of the order upwards. periconf_check_layers(),
# run once everything is configured, stops the configuration at any link
# that runs the other way, and at a link from a layer to a target of the
# project that is no layer (a test or a tool). Third-party (imported) targets
# and system libraries are not layers.
set(PERICONF_LAYER_ORDER
  base periconf/product periconf/catalogue periconf/device periconf/storage periconf/settings
  periconf/app periconf/ui periconf/program)
# <side layer> <the layer it stands on> <the lowest layer that may link it>
set(PERICONF_SIDE_LAYERS
  "periconf/update base periconf/app"
  "lumo base periconf/ui"
  "periconf/cli periconf/app periconf/program")

# periconf_layer_of(<target> <out>): the layer folder of <target>, or "".
function(periconf_layer_of target out)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${dir})
  set(found "")
  set(layers ${PERICONF_LAYER_ORDER})
  foreach(side ${PERICONF_SIDE_LAYERS})
    separate_arguments(side)
    list(GET side 0 name)
    list(APPEND layers ${name})
  endforeach()
  foreach(layer ${layers})
    if(dir STREQUAL layer OR dir MATCHES "^${layer}/")
      set(found ${layer})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# periconf_layer_ranks(<layer> <reach> <place>): a layer may link another
# whose place lies below its reach. A layer of the order has both at twice
# its rank; a side layer reaches just above the layer it stands on and is
# placed just below the lowest layer that may link it.
function(periconf_layer_ranks layer reach place)
  list(FIND PERICONF_LAYER_ORDER ${layer} rank)
  math(EXPR reach_rank "2 * ${rank}")
  set(place_rank ${reach_rank})
  foreach(side ${PERICONF_SIDE_LAYERS})
    separate_arguments(side)
    list(GET side 0 name)
    if(name STREQUAL layer)
      list(GET side 1 on)
      list(GET side 2 for)
      list(FIND PERICONF_LAYER_ORDER ${on} on_rank)
      list(FIND PERICONF_LAYER_ORDER ${for} for_rank)
      math(EXPR reach_rank "2 * ${on_rank} + 1")
      math(EXPR place_rank "2 * ${for_rank} - 1")
    endif()
  endforeach()
  set(${reach} ${reach_rank} PARENT_SCOPE)
  set(${place} ${place_rank} PARENT_SCOPE)
endfunction()

# The targets a target links directly; entries that name no target (system
# libraries, link options) are left out.
function(periconf_linked_targets target out)
  set(linked)
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(items ${target} ${property})
    foreach(item ${items})
      if(TARGET "${item}")
        list(APPEND linked ${item})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES linked)
  set(${out} ${linked} PARENT_SCOPE)
endfunction()

function(periconf_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    periconf_targets_below(${subdir} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(periconf_check_layers)
  string(REPLACE ";" " -> " order "${PERICONF_LAYER_ORDER}")
  set(rules "The layers run ${order}")
  foreach(side ${PERICONF_SIDE_LAYERS})
    separate_arguments(side)
    list(GET side 0 name)
    list(GET side 1 on)
    list(GET side 2 for)
    string(APPEND rules "; ${name} stands on ${on} and serves ${for} and above")
  endforeach()
  periconf_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    periconf_layer_of(${target} layer)
    if(NOT layer)
      continue()
    endif()
    periconf_layer_ranks(${layer} reach unused)
    periconf_linked_targets(${target} linked)
    foreach(dependency ${linked})
      get_target_property(imported ${dependency} IMPORTED)
      if(imported)
        continue()
      endif()
      periconf_layer_of(${dependency} other)
      if(NOT other)
        message(FATAL_ERROR "${target} (layer ${layer}) links ${dependency}, which belongs to no layer "
                            "of the program.")
      endif()
      if(other STREQUAL layer)
        continue()
      endif()
      periconf_layer_ranks(${other} unused place)
      if(NOT place LESS reach)
        message(FATAL_ERROR "${target} (layer ${layer}) links ${dependency} (layer ${other}), which is not "
                            "beneath it. ${rules}.")
      endif()
    endforeach()
  endforeach()
endfunction()
