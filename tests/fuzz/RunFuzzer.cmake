# Runs one fuzzer for a fixed number of inputs, starting from the committed seeds
# with a fixed random seed. New inputs go to a scratch folder that is emptied
# first, so every run is the same and the seeds stay as committed.
#   -DFUZZER=target -DRUNS=n -DSEEDS=folder -DWORK_DIR=scratch folder
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# Inputs that failed an earlier run would otherwise stay beside this run's and
# be taken for them.
file(GLOB stale ${WORK_DIR}-*)
if(stale)
  file(REMOVE ${stale})
endif()
execute_process(COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -max_len=4096 -print_final_stats=1
                        -artifact_prefix=${WORK_DIR}-
                        ${WORK_DIR} ${SEEDS}
                WORKING_DIRECTORY ${WORK_DIR}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${status}); the failing input is ${WORK_DIR}-crash-*")
endif()
