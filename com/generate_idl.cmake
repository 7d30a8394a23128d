# Writes the type library Tavomark as IDL, and the C++ members of the dual interfaces that
# match it, from the catalogue rows (CatalogueRows.h after the C preprocessor): one source
# for the C ABI's type information and the Windows type library.
#   cmake -DROWS=rows.txt -DEXTRA=ScriptInterface.idl -DIDL=Tavomark.idl
#         -DMEMBERS=TavomarkMembers.inc [-DMANIFEST=Tavomark.Pelmora.manifest -DARCH=amd64
#         -DMISC_STATUS=n] -P generate_idl.cmake
# The manifest is the library's side of registration-free activation: the same class,
# program identifiers, type library and interfaces that registration writes.
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${ROWS} lines REGEX "^@")
set(rows "")
foreach(line IN LISTS lines)
  # A macro that expands to several rows puts them on one line.
  string(REPLACE "@" ";@" parts "${line}")
  foreach(part IN LISTS parts)
    string(STRIP "${part}" part)
    if(part MATCHES "^@")
      # Adjacent string literals of a parameter text become one text.
      string(REGEX REPLACE "\"[ \t]*\"" "" part "${part}")
      string(REPLACE "\"" "" part "${part}")
      string(REPLACE "|" ";" fields "${part}")
      set(clean "")
      foreach(f IN LISTS fields)
        string(STRIP "${f}" f)
        list(APPEND clean "${f}")
      endforeach()
      string(REPLACE ";" "|" row "${clean}")
      list(APPEND rows "${row}")
    endif()
  endforeach()
endforeach()

# Types: the IDL type, the C++ type of the generated header.
set(idl_I2 short)
set(idl_I4 long)
set(idl_I4Val long)
set(idl_R8 double)
set(idl_Str BSTR)
set(idl_Bool VARIANT_BOOL)
set(cxx_I2 SHORT)
set(cxx_I4 LONG)
set(cxx_I4Val LONG)
set(cxx_R8 DOUBLE)
set(cxx_Str BSTR)
set(cxx_Bool VARIANT_BOOL)

set(idl_keywords default case const enum extern signed static struct switch union unsigned
                 void)

# A parameter text ("x y:R8 n:I4") as a list of name|type.
function(parse_params text out)
  string(REGEX MATCHALL "[A-Za-z0-9_]+(:[A-Za-z0-9]+)?" words "${text}")
  set(pending "")
  set(result "")
  foreach(w IN LISTS words)
    if(w MATCHES "^([A-Za-z0-9_]+):([A-Za-z0-9]+)$")
      list(APPEND pending "${CMAKE_MATCH_1}")
      set(type "${CMAKE_MATCH_2}")
      if(NOT DEFINED idl_${type})
        message(FATAL_ERROR "unknown parameter type ${type} in \"${text}\"")
      endif()
      foreach(p IN LISTS pending)
        list(APPEND result "${p}|${type}")
      endforeach()
      set(pending "")
    else()
      list(APPEND pending "${w}")
    endif()
  endforeach()
  if(pending)
    message(FATAL_ERROR "parameters without a type in \"${text}\"")
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Parameter lists in IDL and in C++ (byRef: everything but the by-value type).
function(param_lists params idl_out cxx_out args_out)
  set(idl "")
  set(cxx "")
  set(args "")
  foreach(p IN LISTS params)
    string(REPLACE "|" ";" pt "${p}")
    list(GET pt 0 name)
    list(GET pt 1 type)
    # A name that is an IDL keyword (events 240 and 242 have "default") gets a capital
    # first letter: widl accepts it, and names in a type library compare without case, so
    # a host asking for the name still finds it.
    if(name IN_LIST idl_keywords)
      string(SUBSTRING "${name}" 0 1 first)
      string(SUBSTRING "${name}" 1 -1 rest)
      string(TOUPPER "${first}" first)
      set(name "${first}${rest}")
    endif()
    if(type STREQUAL "I4Val")
      list(APPEND idl "[in] ${idl_${type}} ${name}")
      list(APPEND cxx "${cxx_${type}} ${name}")
      list(APPEND args "ByValue(${name})")
    else()
      list(APPEND idl "[in, out] ${idl_${type}}* ${name}")
      list(APPEND cxx "${cxx_${type}}* ${name}")
      list(APPEND args "Ref(${name})")
    endif()
  endforeach()
  list(JOIN idl ", " idl)
  list(JOIN cxx ", " cxx)
  list(JOIN args ", " args)
  set(${idl_out} "${idl}" PARENT_SCOPE)
  set(${cxx_out} "${cxx}" PARENT_SCOPE)
  set(${args_out} "${args}" PARENT_SCOPE)
endfunction()

set(props "")
set(entries "")
set(events "")
set(fields "")
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" r "${row}")
  list(GET r 0 kind)
  if(kind STREQUAL "@GUID")
    list(GET r 1 name)
    list(GET r 2 text)
    set(guid_${name} "${text}")
  elseif(kind STREQUAL "@PROPERTY")
    list(GET r 1 type)
    list(GET r 2 name)
    list(APPEND props "${name}|${type}")
  elseif(kind STREQUAL "@FIELD")
    list(GET r 1 type)
    list(GET r 2 name)
    list(APPEND fields "${name}|${type}")
  elseif(kind STREQUAL "@ENTRY")
    list(GET r 1 name)
    list(LENGTH r n)
    set(text "")
    if(n GREATER 2)
      list(GET r 2 text)
    endif()
    string(REPLACE ";" "," text "${text}")
    list(APPEND entries "${name}|${text}")
  elseif(kind STREQUAL "@EVENT")
    list(GET r 1 number)
    list(GET r 2 name)
    list(LENGTH r n)
    set(text "")
    if(n GREATER 3)
      list(GET r 3 text)
    endif()
    list(APPEND events "${number}|${name}|${text}")
  endif()
endforeach()

foreach(g TypeLibrary Class DefaultInterface EventInterface RecordClass RecordInterface
          ScriptInterface)
  if(NOT guid_${g})
    message(FATAL_ERROR "no GUID for ${g}")
  endif()
endforeach()

# Get/put pairs of a property list, from dispatch identifier 1; members call Get/Put.
function(property_pairs list idl_out cxx_out)
  set(idl "")
  set(cxx "")
  set(id 1)
  foreach(p IN LISTS list)
    string(REPLACE "|" ";" pt "${p}")
    list(GET pt 0 name)
    list(GET pt 1 type)
    string(APPEND idl "        [id(${id}), propget] HRESULT ${name}([out, retval] ${idl_${type}}* value);\n")
    string(APPEND idl "        [id(${id}), propput] HRESULT ${name}([in] ${idl_${type}} value);\n")
    string(APPEND cxx "STDMETHODIMP get_${name}(${cxx_${type}}* value) override { return PELMORA_GET(${id}, ${name}, value); }\n")
    string(APPEND cxx "STDMETHODIMP put_${name}(${cxx_${type}} value) override { return PELMORA_PUT(${id}, ${name}, value); }\n")
    math(EXPR id "${id} + 1")
  endforeach()
  set(${idl_out} "${idl}" PARENT_SCOPE)
  set(${cxx_out} "${cxx}" PARENT_SCOPE)
endfunction()

property_pairs("${props}" control_props_idl control_props_cxx)
property_pairs("${fields}" record_idl record_cxx)

# Entry methods from dispatch identifier 101; each returns an empty variant.
set(entries_idl "")
set(entries_cxx "")
set(id 101)
foreach(e IN LISTS entries)
  string(REPLACE "|" ";" et "${e}")
  list(GET et 0 name)
  list(LENGTH et n)
  set(text "")
  if(n GREATER 1)
    list(GET et 1 text)
  endif()
  parse_params("${text}" params)
  param_lists("${params}" idl cxx args)
  if(idl)
    set(idl "${idl}, ")
    set(cxx "${cxx}, ")
  endif()
  string(APPEND entries_idl "        [id(${id})] HRESULT ${name}(${idl}[out, retval] VARIANT* result);\n")
  string(APPEND entries_cxx "STDMETHODIMP ${name}(${cxx}VARIANT* result) override { return CallEntry(${id}, result, {${args}}); }\n")
  math(EXPR id "${id} + 1")
endforeach()

# Events by number, all by reference but the by-value type.
set(events_idl "")
foreach(e IN LISTS events)
  string(REPLACE "|" ";" et "${e}")
  list(GET et 0 number)
  list(GET et 1 name)
  list(LENGTH et n)
  set(text "")
  if(n GREATER 2)
    list(GET et 2 text)
  endif()
  parse_params("${text}" params)
  param_lists("${params}" idl cxx args)
  string(APPEND events_idl "        [id(${number})] void ${name}(${idl});\n")
endforeach()

file(READ ${EXTRA} script_idl)
string(CONFIGURE "${script_idl}" script_idl)

file(WRITE ${IDL} "/* Generated from the catalogue tables by generate_idl.cmake: do not edit. */
import \"oaidl.idl\";
import \"ocidl.idl\";

[uuid(${guid_TypeLibrary}), version(1.0), helpstring(\"Tavomark\")]
library Tavomark
{
    importlib(\"stdole2.tlb\");

    interface _MPZ_Class;

    [uuid(${guid_DefaultInterface}), version(1.0), hidden, dual, nonextensible, oleautomation]
    interface _ZelOptCmd120 : IDispatch
    {
${control_props_idl}${entries_idl}    }

    [uuid(${guid_EventInterface}), hidden]
    dispinterface __ZelOptCmd120
    {
    properties:
    methods:
${events_idl}    }

    [uuid(${guid_RecordInterface}), version(1.0), hidden, dual, nonextensible, oleautomation]
    interface _MPZ_Class : IDispatch
    {
${record_idl}    }

${script_idl}
    [uuid(${guid_RecordClass}), version(1.0), noncreatable]
    coclass MPZ_Class
    {
        [default] interface _MPZ_Class;
    }

    [uuid(${guid_Class}), version(1.0), control]
    coclass ZelOptCmd120
    {
        [default] interface _ZelOptCmd120;
        interface _ZelOptCmd120Script;
        [default, source] dispinterface __ZelOptCmd120;
    }
}
")

file(WRITE ${MEMBERS} "// Generated from the catalogue tables by generate_idl.cmake: do not edit.
// The members of the dual interfaces, inside their implementing classes.
#if defined(PELMORA_CONTROL_MEMBERS)
${control_props_cxx}${entries_cxx}#elif defined(PELMORA_RECORD_MEMBERS)
${record_cxx}#endif
")

if(MANIFEST)
  set(proxies "")
  foreach(i DefaultInterface RecordInterface ScriptInterface)
    if(i STREQUAL "DefaultInterface")
      set(iname _ZelOptCmd120)
    elseif(i STREQUAL "RecordInterface")
      set(iname _MPZ_Class)
    else()
      set(iname _ZelOptCmd120Script)
    endif()
    # Automation interfaces: the system's type-library marshaler.
    string(APPEND proxies "  <comInterfaceExternalProxyStub name=\"${iname}\" iid=\"{${guid_${i}}}\"
    proxyStubClsid32=\"{00020424-0000-0000-C000-000000000046}\" tlbid=\"{${guid_TypeLibrary}}\"/>
")
  endforeach()
  string(APPEND proxies "  <comInterfaceExternalProxyStub name=\"__ZelOptCmd120\" iid=\"{${guid_EventInterface}}\"
    proxyStubClsid32=\"{00020420-0000-0000-C000-000000000046}\" tlbid=\"{${guid_TypeLibrary}}\"/>
")
  file(WRITE ${MANIFEST} "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>
<!-- Generated from the catalogue tables by generate_idl.cmake: do not edit. -->
<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">
  <assemblyIdentity type=\"win32\" name=\"Tavomark.Pelmora\" version=\"1.0.0.0\"
    processorArchitecture=\"${ARCH}\"/>
  <file name=\"Pelmora.ocx\">
    <comClass clsid=\"{${guid_Class}}\" progid=\"Tavomark.ZelOptCmd120.1\"
      threadingModel=\"Apartment\" tlbid=\"{${guid_TypeLibrary}}\"
      miscStatus=\"\" miscStatusContent=\"${MISC_STATUS_NAMES}\"
      description=\"ZelOptCmd120 Control\">
      <progid>Tavomark.ZelOptCmd120</progid>
    </comClass>
    <typelib tlbid=\"{${guid_TypeLibrary}}\" version=\"1.0\" helpdir=\"\" flags=\"control\"/>
  </file>
${proxies}</assembly>
")
endif()
