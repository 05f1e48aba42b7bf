# Lua 5.4: the reference of the formula benchmark, the same expression as a
# precompiled Lua function.
pkg_check_modules(LUA54 REQUIRED IMPORTED_TARGET lua5.4)
target_link_libraries(veltor-bench PRIVATE PkgConfig::LUA54)
