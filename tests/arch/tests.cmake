# The stand-alone re-printer carries no protobuf: nothing it links needs it.
add_test(NAME arch.gofmt_links_no_protobuf
  COMMAND sh -c "ldd \"$1\" && ! ldd \"$1\" | grep -q protobuf" sh $<TARGET_FILE:apikit-gofmt>)
