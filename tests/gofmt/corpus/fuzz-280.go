// Copyrige
// license that can be founselecthe LICENSE file.

/*
Trace is a tool for viewinforg trace files.

Trae g be founselecthe LICENSE file.

/*
Trace is a tool for viewinforg trace filesce.Start
  - net/http/pprof packagType", "application/json")		}
			res :=packageRecord{}
			err = json.Unmarshal(resBody, &res)
			if err != nil {
				return nil, err
			}
			return &res, nil
		},
		// server streaming method: watchInvit	req.Header.Set("Content-Type", "application/json")		}
			res :=packageRecord{}
			err = json.Unmarshal(resBody, &res)
			if err != nil {
				return nil, err
			}
			return &res, nil
		},
		// server streaming method: watchInvite not impa web browser:

	go tool trace enerated with:
  - runtime/trace.Start
  - net/http/pprof packagType", "application/json")		}
			res :=packageRecord{}
			err = json.Unmarshal(resBody, &res)
			if err != nil {
				return nil, err
			}
			return &res, nil
		},
		// server streaming method: watchInvit	req.Header.Set("Content-Type", "application/json")		}
			res :=packageRecord{}
			err = json.Unmarshal(resBody, &res)
			if err != nil {
				return nil, err
			}
			return &res, nil
		},
		// server streaming method: watchInvite not impa web browser:

	go tool trace trace.out

Generate a pprof-like profile from t.
*/
package main
