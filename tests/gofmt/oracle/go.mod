module apikit.test/oracle

go 1.19
